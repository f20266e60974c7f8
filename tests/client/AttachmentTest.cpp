// The picture attachment: a gallery pick cached as PNG or JPEG, its upload to the file store,
// the denied gallery, a cancelled pick and the removal of an uploaded one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "client/account/PictureStep.h"
#include "client/account/UploadImageView.h"
#include "client/core/Classes.h"
#include "client/core/CommonUIDialogBox.h"
#include "client/core/GlobalData.h"
#include "devserver/Server.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Photos.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/Transcript.h"
#include "tests/support/ClientTestKit.h"

using namespace client;
using engine::GameObject;

namespace {

// All four channels of a pixel hold 90, alpha included, so two pictures differ in nothing but
// their size. The default 40 by 20 of Picture makes 3200 raw bytes before encoding.
std::vector<uint8_t> PngOf(int w, int h) {
    engine::Texture2D t;
    t.width = w;
    t.height = h;
    t.rgba.assign(size_t(w) * size_t(h) * 4, 90);
    return t.EncodeToPNG();
}

// Opened as binary so that the bytes compare exactly with what was sent. A file that cannot be
// opened reads as an empty string, which then fails the caller's comparison.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PictureStepRules, FormatByTheLastPathSegment) {
    // The rows show where the two rules part. A mixed-case ".Png" is PNG for the camera but JPEG
    // for the gallery, and ".heic" falls back to JPEG for the gallery while the camera gives None.
    const struct {
        const char* path;
        PictureFormat gallery, camera;
    } cases[] = {
        {"/a/b/photo.png", PictureFormat::PNG, PictureFormat::PNG},
        {"/a/b/PHOTO.PNG", PictureFormat::PNG, PictureFormat::PNG},
        {"/a/b/photo.Png", PictureFormat::JPEG, PictureFormat::PNG},
        {"/a/b/photo.jpeg", PictureFormat::JPEG, PictureFormat::JPEG},
        {"/a/b/photo.JPG", PictureFormat::JPEG, PictureFormat::JPEG},
        {"/a/b/photo.heic", PictureFormat::JPEG, PictureFormat::None},
        {"/a/x.png/photo.heic", PictureFormat::JPEG,
         PictureFormat::None},  // the folder does not count
        {"photo.png", PictureFormat::PNG, PictureFormat::PNG},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureStep::GalleryFormat(c.path), c.gallery) << c.path;
        EXPECT_EQ(PictureStep::CameraFormat(c.path), c.camera) << c.path;
    }
}

class Attachment : public ::testing::Test, protected test_support::TranscriptLog {
  protected:
    // The server must run before the client services are started on it, and the sign-in needs
    // both. A failed sign-in ends SetUp with a fatal failure, after which gtest skips the test
    // body, so a view that is still null is not used.
    void SetUp() override {
        test_support::ClearTokens();
        devserver::ServerOptions options;
        options.seed = 23;
        server.Start(options);
        test_support::StartClientServices(server, dir.path());
        engine::SceneManager::Register("LobbyScene", [](engine::Scene&) {});
        capture = std::make_unique<engine::TranscriptCapture>();
        ASSERT_TRUE(test_support::SignInDemoPlayer(engine));
        engine.RunFor(2.0);
        Forget();
        view = MakeView();
        // The upload has to carry this value as its "actionType" part, which the first test
        // checks.
        GlobalData::_imageActionType = "CHAT";
    }

    // Wires the view's fields by hand. The selection mark and the row start inactive, so a test
    // that later finds them active knows that the upload turned them on. The name text sits inside
    // the row and is hidden and shown with it.
    UploadImageView* MakeView() {
        auto* root = GameObject::CreateUI("Attach");
        auto* v = root->AddComponent<UploadImageView>();
        v->selectionImage = GameObject::CreateUI("Selection", root)->AddComponent<engine::Image>();
        v->selectionImage->gameObject()->SetActive(false);
        v->uploadeImageObj = GameObject::CreateUI("Row", root);
        v->uploadeImageObj->SetActive(false);
        v->txt_uploadedFileName =
            GameObject::CreateUI("Name", v->uploadeImageObj.get())->AddComponent<engine::Text>();
        return v;
    }
    std::string Picture(const std::string& name, int w = 40, int h = 20) {
        const std::string path = dir.path() + "/" + name;
        const auto bytes = PngOf(w, h);
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before its path is handed to the gallery.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    // Picks the file and waits for the upload's answer.
    bool PickAndUpload(engine::ScriptedPhotoSource& gallery, const std::string& path) {
        // Taken before the pick, so that a second upload in the same test has to produce a request
        // of its own.
        const size_t before = test_support::CountRequests(server, "auth/v1/file/upload");
        view->PickImage(512);
        // If no picker request is waiting, there is nothing to answer and the pick counts as
        // failed at once, without waiting out the time limit.
        if (gallery.pending() != 1) return false;
        gallery.Answer(path);
        return engine.RunUntil(
            [&] {
                // Both halves are needed. The request is counted before its answer has been
                // stored, and a stored id alone could be left over from an earlier pick.
                return test_support::CountRequests(server, "auth/v1/file/upload") > before &&
                       !Stored().id.empty();
            },
            10);
    }
    // Returns a reference into the client's shared store, so the tests can also clear or overwrite
    // the upload's answer through it.
    static UploadImageModule::Response& Stored() { return Classes::instance->uploadImageModuleRes; }

    // Members are destroyed in reverse order of declaration, so the capture and the engine go
    // before the server they worked with.
    devserver::Server server;
    engine::Engine engine{engine::EngineOptions{.seed = 4}};
    std::unique_ptr<engine::TranscriptCapture> capture;
    UploadImageView* view = nullptr;
    test_support::TempDataDir dir{"attachment"};
};

TEST_F(Attachment, APickIsCachedByItsNameUploadedAndShown) {
    engine::ScriptedPhotoSource gallery(engine::ScriptedPhotoSource::Kind::Gallery);
    // Both files hold PNG data, whatever their names say. The second row therefore shows a real
    // conversion: the ".heic" name selects JPEG, and the cached copy must begin with the JPEG
    // marker bytes.
    const struct {
        const char* name;
        const char* cached;
        const char* format;
        std::string magic;
    } cases[] = {
        {"Holiday.PNG", "Pickedimage.png", "PNG", std::string("\x89PNG", 4)},
        {"IMG_0001.heic", "Pickedimage.jpg", "JPEG", std::string("\xff\xd8\xff", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An id kept from the previous row could end the wait in PickAndUpload before the new
        // answer is stored.
        Stored() = {};
        ASSERT_TRUE(PickAndUpload(gallery, Picture(c.name, 1600, 400)));
        const std::string cached = engine::Application::temporaryCachePath() + "/" + c.cached;
        EXPECT_EQ(view->imagePath, cached);
        EXPECT_TRUE(ReadAll(cached).starts_with(c.magic));
        auto texture = engine::Texture2D::Load(cached);
        ASSERT_TRUE(texture);
        // The longer side sets the scale: 1600 shrinks to 512, a factor of 0.32, and 400 times
        // 0.32 gives 128, so the proportions stay.
        EXPECT_EQ(texture->width, 512);  // at most maxSize per side
        EXPECT_EQ(texture->height, 128);
        ASSERT_TRUE(view->uploadedImage);
        EXPECT_EQ(view->uploadedImage->width, 512);

        const auto sent = test_support::RequestsTo(server, "auth/v1/file/upload").back();
        ASSERT_EQ(sent.parts.size(), 2u);
        // The parts are told apart by name, so their order in the request does not matter.
        for (const auto& part : sent.parts) {
            if (part.name == "file") {
                EXPECT_EQ(part.fileName, c.cached);
                EXPECT_EQ(part.content, ReadAll(cached));
            } else {
                EXPECT_EQ(part.name, "actionType");
                EXPECT_EQ(part.content, "CHAT");
            }
        }
        EXPECT_FALSE(sent.Header("Authorization").empty());
        // The server knows the file by its cached name, while the view below shows the name of the
        // file that was picked.
        EXPECT_EQ(Stored().originalName, c.cached);
        EXPECT_TRUE(view->uploadeImageObj->activeSelf());
        EXPECT_TRUE(view->selectionImage->gameObject()->activeSelf());
        EXPECT_EQ(view->selectionImage->sprite, c.name);
        EXPECT_EQ(view->txt_uploadedFileName->text(), c.name);
        EXPECT_TRUE(Seen("attachment uploaded id=" + Stored().id + " format=" + c.format));
    }
}

TEST_F(Attachment, ADeniedGalleryAsksForAccessAndOpensNoPicker) {
    engine::ScriptedPhotoSource gallery(engine::ScriptedPhotoSource::Kind::Gallery);
    gallery.permission = engine::PhotoPermission::Denied;
    view->PickImage(512);
    // The refusal comes before any picker request is made, so this test has nothing to answer.
    EXPECT_TRUE(gallery.requests().empty());
    EXPECT_EQ(test_support::DialogText(), "ALERT!! Please allow access to the gallery");
}

TEST_F(Attachment, ACancelledPickOrRowLeavesNoAttachmentAndTheRowDeletesTheUploadOnce) {
    engine::ScriptedPhotoSource gallery(engine::ScriptedPhotoSource::Kind::Gallery);
    ASSERT_TRUE(PickAndUpload(gallery, Picture("a.png")));
    // This pick follows a finished upload. Cancelling it must also drop the stored id of a.png, or
    // that file would still count as attached.
    view->PickImage(512);
    gallery.Answer("");  // cancelled
    EXPECT_TRUE(Stored().id.empty());

    ASSERT_TRUE(PickAndUpload(gallery, Picture("b.png")));
    // Copied now, because the click empties the stored answer and the DELETE path is built from
    // this id further down.
    const std::string id = Stored().id;
    view->On_BtnCancelAttachementClicked();
    EXPECT_FALSE(view->uploadeImageObj->activeSelf());
    EXPECT_EQ(view->txt_uploadedFileName->text(), "");
    EXPECT_TRUE(Stored().id.empty());        // no later message carries the deleted file
    view->On_BtnCancelAttachementClicked();  // nothing stored: nothing sent
    const std::string path = "auth/v1/file/upload/" + id;
    ASSERT_TRUE(engine.RunUntil([&] { return test_support::CountRequests(server, path) > 0; }, 10));
    // Leaves time for a second DELETE to arrive, should the second click have sent one.
    engine.RunFor(0.5);
    // Deletes are counted over all paths. The cancelled pick forgot a.png without deleting it on
    // the server, so the single DELETE belongs to b.png.
    size_t deletes = 0;
    for (const auto& r : server.Requests()) deletes += r.method == "DELETE";
    EXPECT_EQ(deletes, 1u);
    const auto sent = test_support::RequestsTo(server, path).front();
    EXPECT_EQ(sent.method, "DELETE");
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_EQ(sent.Header("Authorization"), "Bearer " + WebRequest::accessToken);
    EXPECT_TRUE(Seen("attachment removed id=" + id));

    // An id that would otherwise break out of its path segment stays in it: its "?" arrives
    // escaped, so no query starts (the server's log cuts its decoded path at the "?").
    Stored().id = "a b?c";
    view->On_BtnCancelAttachementClicked();
    const std::string cut = "auth/v1/file/upload/a b";
    ASSERT_TRUE(engine.RunUntil([&] { return test_support::CountRequests(server, cut) > 0; }, 10));
    // Sent unescaped, the id "a b?c" would leave "c" here as the query.
    EXPECT_EQ(test_support::RequestsTo(server, cut).front().query, "");
}

TEST_F(Attachment, AnUnreadableOrOversizedPickIsNoPicture) {
    engine::ScriptedPhotoSource gallery(engine::ScriptedPhotoSource::Kind::Gallery);
    // A directory with a picture's extension, so its name alone cannot rule it out.
    const std::string folder = dir.path() + "/Album.png";
    std::filesystem::create_directories(folder);
    const std::string pipe = dir.path() + "/pipe.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // read whole, it would never end
    // A real picture with trailing bytes past the upload cap: it decodes, but is not read.
    const std::string large = Picture("large.png");
    std::ofstream(large, std::ios::binary | std::ios::app)
        << std::string(PictureStep::kMaxPictureBytes, '\0');
    const std::string fits = Picture("fits.png");
    // Padded in the same way as the large file but by just 1024 bytes, so its upload at the end
    // shows that trailing bytes as such are no obstacle.
    std::ofstream(fits, std::ios::binary | std::ios::app) << std::string(1024, '\0');
    // Proves that the padded file still decodes, so its refusal below comes from its size and not
    // from broken data.
    ASSERT_TRUE(engine::Texture2D::Load(large));

    for (const std::string& path : {folder, pipe, large, dir.path() + "/missing.png"}) {
        SCOPED_TRACE(path);
        view->PickImage(512);
        ASSERT_EQ(gallery.pending(), 1u);
        gallery.Answer(path);
        // A refused pick gives no signal to wait for, so the test lets a fixed second pass and
        // then checks that nothing happened.
        engine.RunFor(1.0);
        EXPECT_EQ(view->imagePath, "");
        EXPECT_FALSE(CommonUIDialogBox::Current().has_value());
    }
    EXPECT_EQ(test_support::CountRequests(server, "auth/v1/file/upload"), 0u);
    // The view must still accept a good picture after four refused ones.
    ASSERT_TRUE(PickAndUpload(gallery, fits));
}

TEST_F(Attachment, AFailedUploadIsRepeatedThenShowsTheFixedDialog) {
    engine::ScriptedPhotoSource gallery(engine::ScriptedPhotoSource::Kind::Gallery);
    // Each scripted answer serves one request. The first try and three repeats use up all four,
    // and the dialog has to appear without a fifth request.
    for (int i = 0; i < 4; ++i) server.Script("auth/v1/file/upload", {500, "{}"});
    view->PickImage(512);
    gallery.Answer(Picture("c.png"));
    ASSERT_TRUE(engine.RunUntil([] { return CommonUIDialogBox::Current().has_value(); }, 30));
    EXPECT_EQ(test_support::CountRequests(server, "auth/v1/file/upload"), 4u);
    EXPECT_EQ(test_support::DialogText(),
              "OOPS!! We have encountered a server error.Please try again later.");
    EXPECT_TRUE(Stored().id.empty());
    EXPECT_FALSE(view->uploadeImageObj->activeSelf());
}

}  // namespace
