// The verification service's stand-in: its keys and signatures, photos, the submit, the
// decision and the game server's status record.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>

#include "devserver/Server.h"
#include "engine/Hmac.h"
#include "engine/Texture.h"
#include "tests/support/ServerTestKit.h"

namespace {

using devserver::Server;
using nlohmann::json;
using test_support::Bearer;
using test_support::BodyOf;
using test_support::Status;

// kKey travels in the X-AUTH-CLIENT header. kSecret is not sent by these tests; it goes into the
// HMAC that signs a request.
constexpr const char* kKey = "11111111-2222-4333-8444-555555555555";
constexpr const char* kSecret = "66666666-7777-4888-9999-000000000000";
constexpr const char* kBase = "/kyc/v1/sessions/";

// Encodes three bytes at a time as four characters of six bits each. A short last group is filled
// up with '='. For example, the five bytes of "hello" become "aGVsbG8=": "hel" gives "aGVs", and
// the two bytes left over give "bG8" and one '='. An empty input gives an empty string.
std::string Base64(const std::vector<uint8_t>& bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Packs the group into the low 24 bits, first byte highest. Bytes past the end are not
        // read and count as zero bits.
        uint32_t v = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

// Makes a valid image of the given size in one flat colour and encodes it, so the size and format
// checks run on real PNG and JPEG data. The sizes are widened to size_t before they are
// multiplied, at four bytes a pixel.
std::vector<uint8_t> Picture(int w, int h, bool png) {
    engine::Texture2D t;
    t.width = w;
    t.height = h;
    t.rgba.assign(size_t(w) * size_t(h) * 4, 128);
    return png ? t.EncodeToPNG() : t.EncodeToJPG(75);
}

// Starts a server with verification keys and a clock the tests control, then signs in the demo
// player. The verification calls use the key and signature headers, while the status record is
// read with the player's own token.
class KycRoutes : public ::testing::Test {
  protected:
    void SetUp() override {
        devserver::ServerOptions options;
        options.seed = 11;
        options.control = true;
        options.kycPublicKey = kKey;
        options.kycPrivateKey = kSecret;
        options.nowMs = [this] { return now_.load(); };
        client_ = test_support::LoopbackClient(server_.Start(options));
        const json login = BodyOf(client_->Post(
            "/player/v1/login",
            test_support::LoginBody(devserver::kDemoEmail, devserver::kDemoPassword),
            "application/json"));
        token_ = login["authorization"]["accessToken"]["token"];
        // The player's id ties the two sides together: NewSession sends it as vendorData, and the
        // status record is looked up by it.
        playerKey_ = server_.FindPlayer(devserver::kDemoEmail)->id;
    }
    void TearDown() override {
        client_.reset();
        server_.Stop();
    }

    // Builds the two headers of a signed request. The signature covers exactly the string in over,
    // and the defaults let a test replace just the key or just the secret.
    httplib::Headers Signed(const std::string& over, const std::string& key = kKey,
                            const std::string& secret = kSecret) {
        return {{"X-AUTH-CLIENT", key}, {"X-HMAC-SIGNATURE", engine::HmacSha256Hex(secret, over)}};
    }
    // Opening a session takes the key header alone, without a signature. It answers 201 with the
    // new session's id, which the later calls put in their path.
    std::string NewSession() {
        const json body = {{"verification",
                            {{"callback", "https://example.com/"},
                             {"person",
                              {{"firstName", "Ada"}, {"lastName", "Lovelace"},
                               {"dateOfBirth", "1990-07-04"}}},
                             {"document",
                              {{"number", "X1234567"}, {"type", "PASSPORT"}, {"country", "US"}}},
                             {"vendorData", playerKey_},
                             {"timestamp", "2026-12-30T12:00:00.0000000Z"}}}};
        auto result = client_->Post(kBase, {{"X-AUTH-CLIENT", kKey}}, body.dump(),
                                    "application/json");
        EXPECT_EQ(Status(result), 201);
        return BodyOf(result)["verification"]["id"];
    }
    httplib::Result Upload(const std::string& id, const std::string& context,
                           const std::string& content) {
        // The body is turned into text once, and that same string is both signed and sent. Signing
        // a separate dump would risk a difference in bytes, which the server answers with 401.
        const std::string body =
            json{{"image", {{"content", content}, {"context", context}, {"inflowFeedback", true}}}}
                .dump();
        return client_->Post(kBase + id + "/media", Signed(body), body, "application/json");
    }
    httplib::Result Patch(const std::string& id, const std::string& status) {
        const std::string body = json{{"verification", {{"status", status}}}}.dump();
        return client_->Patch(kBase + id, Signed(body), body, "application/json");
    }
    json StatusRecord() {
        return BodyOf(
            client_->Get("/player/v1/player/veriff/" + playerKey_, Bearer(token_)));
    }
    // Uploads the face and both sides of the document, which a session needs before it can be
    // submitted. The picture is 64 by 48, well within the size limit.
    void AllPhotos(const std::string& id) {
        const std::string picture = Base64(Picture(64, 48, false));
        for (const char* context : {"face", "document-front", "document-back"})
            ASSERT_EQ(Status(Upload(id, context, picture)), 200) << context;
    }

    std::atomic<int64_t> now_{1'800'000'000'000};
    Server server_;
    std::unique_ptr<httplib::Client> client_;
    std::string token_, playerKey_;
};

TEST_F(KycRoutes, KeysAndSignaturesAreChecked) {
    const std::string id = NewSession();
    const std::string body = R"({"verification":{"status":"started"}})";
    // The same PATCH goes out with different headers, and each refused case has one thing wrong.
    // "Signed over other bytes" adds a single space to the signed text, enough to change the
    // signature.
    const struct {
        const char* name;
        httplib::Headers headers;
        int status;
    } cases[] = {
        {"signed", Signed(body), 200},
        {"no key", {{"X-HMAC-SIGNATURE", engine::HmacSha256Hex(kSecret, body)}}, 401},
        {"wrong key", Signed(body, "someone-else"), 401},
        {"wrong secret", Signed(body, kKey, "guess"), 401},
        {"signed over other bytes", Signed(body + " "), 401},
        {"no signature", {{"X-AUTH-CLIENT", kKey}}, 401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Status(client_->Patch(kBase + id, c.headers, body, "application/json")),
                  c.status);
    }
    // Reads and the delete are signed over the session id.
    EXPECT_EQ(Status(client_->Get(kBase + id + "/decision", Signed(id))), 200);
    // Here the signature is made over the id plus one more letter, so it does not match the id in
    // the path.
    EXPECT_EQ(Status(client_->Get(kBase + id + "/person", Signed(id + "x"))), 401);
    EXPECT_EQ(Status(client_->Post(kBase, {{"X-AUTH-CLIENT", "wrong"}}, "{}", "application/json")),
              401);
    EXPECT_EQ(Status(client_->Delete(kBase + id, Signed(id))), 202);
    // The signature is right this time, so the 404 shows that the session itself is gone after the
    // delete.
    EXPECT_EQ(Status(client_->Get(kBase + id + "/attempts", Signed(id))), 404);
}

// The limit of 1024 holds for width and height alike and includes 1024 itself: 1024 x 700 and 300
// x 1024 pass, while 1025 x 10 and 10 x 1300 are refused. Data that does not decode to a picture
// and a context the service does not know also get 400.
TEST_F(KycRoutes, PhotosMustBePicturesOfAtMost1024PixelsASide) {
    const std::string id = NewSession();
    // The rows run in order on one session. The face and the front are accepted and each upload
    // for the back is refused, which the last check relies on: submitting without the back gives
    // 409.
    const struct {
        const char* name;
        std::string context, content;
        int status;
    } cases[] = {
        {"PNG", "face", Base64(Picture(1024, 700, true)), 200},
        {"JPEG", "document-front", Base64(Picture(300, 1024, false)), 200},
        {"too wide", "document-back", Base64(Picture(1025, 10, true)), 400},
        {"too tall JPEG", "document-back", Base64(Picture(10, 1300, false)), 400},
        {"not a picture", "document-back", Base64({'h', 'e', 'l', 'l', 'o'}), 400},
        {"not Base64", "document-back", "***", 400},
        {"unknown context", "selfie", Base64(Picture(10, 10, true)), 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Upload(id, c.context, c.content);
        EXPECT_EQ(Status(result), c.status);
        if (c.status == 200) EXPECT_EQ(BodyOf(result)["status"], "success");
    }
    EXPECT_EQ(Status(Patch(id, "submitted")), 409);  // the back is still missing
}

TEST_F(KycRoutes, TheStatusFollowsTheLatestSessionToItsDecision) {
    // With no session yet, the record still comes, with its code and sessionId empty.
    json none = StatusRecord();
    EXPECT_EQ(none["code"], "");
    EXPECT_EQ(none["sessionId"], "");
    // A token gives access to the player's own record; another id is answered with 404.
    EXPECT_EQ(Status(client_->Get("/player/v1/player/veriff/someone-else", Bearer(token_))), 404);

    const std::string first = NewSession();
    EXPECT_EQ(StatusRecord()["code"], "7001");
    const std::string id = NewSession();  // each next makes a new one; the latest counts
    EXPECT_NE(id, first);
    EXPECT_EQ(StatusRecord()["sessionId"], id);
    ASSERT_EQ(Status(Patch(id, "started")), 200);
    // Starting a session does not change the code: 7001 stands from its creation until it is
    // submitted.
    EXPECT_EQ(StatusRecord()["code"], "7001");
    AllPhotos(id);
    ASSERT_EQ(Status(Patch(id, "submitted")), 200);
    EXPECT_EQ(StatusRecord()["code"], "9001");  // decided at once
    EXPECT_TRUE(server_.FindPlayer(devserver::kDemoEmail)->kycVerified);
    // A session that has been decided cannot be submitted again.
    EXPECT_EQ(Status(Patch(id, "submitted")), 409);
    // The decision holds the code as a number, while the status record holds the same code as
    // text, "9001".
    EXPECT_EQ(BodyOf(client_->Get(kBase + id + "/decision", Signed(id)))["verification"]["code"],
              9001);
}

TEST_F(KycRoutes, TheControlSetsADelayAndACode) {
    // The control has to come before the submit. It replaces the immediate 9001 that the previous
    // test gets with another code and a wait.
    auto control = client_->Post("/__control/kyc-decision", R"({"code":"9102","delaySeconds":5})",
                                 "application/json");
    ASSERT_EQ(Status(control), 200);
    const std::string id = NewSession();
    AllPhotos(id);
    ASSERT_EQ(Status(Patch(id, "submitted")), 200);
    // While the delay runs, the record shows 7002.
    EXPECT_EQ(StatusRecord()["code"], "7002");
    // 5'000 ms is exactly the delay of 5 seconds, so the decision is already due when the delay is
    // reached and not just after it.
    now_ += 5'000;
    EXPECT_EQ(StatusRecord()["code"], "9102");
    // The code 9102 leaves the player unverified, unlike 9001.
    EXPECT_FALSE(server_.FindPlayer(devserver::kDemoEmail)->kycVerified);
    EXPECT_EQ(Status(client_->Post("/__control/kyc-decision", R"({"code":"1"})",
                                   "application/json")),
              400);
}

// The server starts with default options, so no keys are set, and the request sends an empty one.
// It must be refused, since missing keys do not mean open access. The client is declared after the
// server and so is destroyed before it.
TEST(KycStandIn, WithoutKeysItRefusesEverything) {
    Server server;
    auto client = test_support::LoopbackClient(server.Start({}));
    EXPECT_EQ(Status(client->Post(kBase, {{"X-AUTH-CLIENT", ""}}, "{}", "application/json")), 401);
}

}  // namespace
