#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "devserver/Server.h"
#include "devserver/State.h"
#include "tests/support/ServerTestKit.h"

namespace {

using devserver::Server;
using devserver::ServerOptions;
using nlohmann::json;
using test_support::Bearer;
using test_support::BodyOf;
using test_support::Status;

const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of a png";
const std::string kJpeg = std::string("\xff\xd8\xff\xe0", 4) + "rest of a jpeg";

class FileRoutes : public ::testing::Test {
  protected:
    void SetUp() override {
        ServerOptions options;
        options.seed = 7;
        client_ = test_support::LoopbackClient(server_.Start(options));
        token_ = BodyOf(
            client_->Post("/player/v1/login",
                          test_support::LoginBody(devserver::kDemoEmail, devserver::kDemoPassword),
                          "application/json"))["authorization"]["accessToken"]["token"];
        ASSERT_FALSE(token_.empty());
    }
    void TearDown() override {
        client_.reset();
        server_.Stop();
    }

    httplib::Result Upload(const std::string& bytes, const std::string& fileName,
                           const std::string& token, const std::string& partName = "file") {
        httplib::MultipartFormDataItems items = {{partName, bytes, fileName, "image/png"},
                                                 {"actionType", "CHAT", "", ""}};
        return client_->Post("/auth/v1/file/upload", Bearer(token), items);
    }
    httplib::Result Download(const std::string& id) {
        return client_->Get("/auth/v1/file/download/" + id + "/attachment.jpg", Bearer(token_));
    }
    std::string OtherPlayer() {
        const json ada = test_support::RegistrationBody("ada@example.com", "Secret#99");
        return BodyOf(client_->Post("/player/v1/registration", ada.dump(),
                                    "application/json"))["authorization"]["accessToken"]["token"];
    }

    Server server_;
    std::unique_ptr<httplib::Client> client_;
    std::string token_;
};

TEST_F(FileRoutes, UploadsAreTypedByTheirBytesAndDownloadAsSent) {
    const struct {
        std::string bytes, fileName, type, suffix;
    } cases[] = {
        {kPng, "photo.PNG", "image/png", ".png"},
        {kJpeg, "shot.heic", "image/jpeg", ".jpg"},   // the name does not decide
        {kPng, "dir/../x/pic.jpg", "image/png", ".png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        auto result = Upload(c.bytes, c.fileName, token_);
        ASSERT_EQ(Status(result), 200) << (result ? result->body : "");
        const json body = BodyOf(result);
        const std::string id = body["id"];
        ASSERT_FALSE(id.empty());
        EXPECT_EQ(body["name"], id + c.suffix);
        EXPECT_EQ(body["originalName"], c.fileName.substr(c.fileName.rfind('/') + 1));
        EXPECT_EQ(body["contentType"], c.type);
        auto file = Download(id);
        ASSERT_EQ(Status(file), 200);
        EXPECT_EQ(file->body, c.bytes);
        EXPECT_EQ(file->get_header_value("Content-Type"), c.type);
    }
}

TEST_F(FileRoutes, UploadsThatAreNoPictureAreRefused) {
    const struct {
        const char* name;
        std::string bytes, part, token;
        int status;
    } cases[] = {
        {"text", "hello, not a picture", "file", token_, 400},
        {"empty", "", "file", token_, 400},
        {"over 5 MB", kPng + std::string(5 << 20, 'x'), "file", token_, 400},
        {"no file part", kPng, "picture", token_, 400},
        {"signed out", kPng, "file", "", 401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Status(Upload(c.bytes, "a.png", c.token, c.part)), c.status);
    }
    EXPECT_EQ(Status(Upload(kPng + std::string((5 << 20) - kPng.size(), 'x'), "a.png", token_)),
              200);  // exactly 5 MB
}

TEST_F(FileRoutes, OnlyTheOwnerDeletesAndADeletedFileIsGone) {
    const std::string id = BodyOf(Upload(kJpeg, "a.jpg", token_))["id"];
    const std::string other = OtherPlayer();
    ASSERT_FALSE(other.empty());
    const std::string path = "/auth/v1/file/upload/" + id;
    EXPECT_EQ(Status(client_->Delete(path, Bearer(other))), 404);
    EXPECT_EQ(Status(client_->Delete(path)), 401);
    EXPECT_EQ(Status(Download(id)), 200);
    EXPECT_EQ(Status(client_->Delete(path, Bearer(token_))), 200);
    EXPECT_EQ(Status(Download(id)), 404);
    EXPECT_EQ(Status(client_->Delete(path, Bearer(token_))), 404);
    // The sample picture that agent messages carry is there from the start.
    EXPECT_EQ(Status(Download(devserver::kSamplePictureId)), 200);
    EXPECT_EQ(Status(client_->Get("/auth/v1/file/download/" + std::string(devserver::kSamplePictureId) +
                                  "/attachment.jpg")),
              401);
}

}  // namespace
