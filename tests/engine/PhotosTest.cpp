/*
 * Checks how a texture is shrunk to a size limit and how the camera and gallery sources answer a
 * request. A request returns the permission at once, while the desktop sources pass the path to a
 * callback on a later frame, so tests run the engine through Await until the callback has set a
 * flag. Each fixture test works in its own data folder with the camera and gallery settings
 * cleared first. A scripted source can stand in for the desktop camera and answers when the test
 * tells it to.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Photos.h"
#include "engine/Settings.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

// Four bytes a pixel, all of the same value; only the size matters to these tests.
Texture2D Solid(int w, int h) {
    Texture2D t;
    t.width = w;
    t.height = h;
    t.rgba.assign(size_t(w) * size_t(h) * 4, 200);
    return t;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read as soon as the function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class PhotosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests running side by side out of each other's
        // folder.
        dir_ = ::testing::TempDir() + "/photos-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Application::SetPersistentDataPath(dir_);
        for (const char* key :
             {"cameraPicture", "cameraPermission", "galleryPicture", "galleryPermission"})
            Settings::Global().Override(key, "");
    }
    void TearDown() override {
        Application::ResetToDefaults();
        std::filesystem::remove_all(dir_);
    }

    // The path a source answered with; "<none>" while it has not answered.
    std::string Await(bool& answered, std::string& path) {
        // The limit ends the wait when no answer comes, as after a denial. An empty path is a real
        // answer, a cancelled pick, so silence needs its own mark.
        engine_.RunUntil([&] { return answered; }, 1);
        return answered ? path : "<none>";
    }

    std::string dir_;
    Engine engine_{EngineOptions{1, 1'700'000'000'000}};
};

TEST(TextureScale, ShrinksToFitKeepingProportions) {
    const struct {
        // The longer side is brought down to maxSize: 600x1800 at 900 halves to 300x900. Sizes
        // already within the limit stay, and -1 sets none. In 3000x1 the short side would round
        // down to nothing, so it is held at 1.
        int w, h, maxSize, outW, outH;
    } cases[] = {
        {2048, 1024, 1024, 1024, 512}, {600, 1800, 900, 300, 900}, {800, 600, 1024, 800, 600},
        {800, 600, -1, 800, 600},      {3000, 1, 1024, 1024, 1},
    };
    for (const auto& c : cases) {
        auto out = Solid(c.w, c.h).ScaledToFit(c.maxSize);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->width, c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(out->height, c.outH) << c.w << "x" << c.h;
        EXPECT_TRUE(out->HasPixels());
    }
}

TEST_F(PhotosTest, DesktopCameraWritesAFreshBoundedJpegIntoTheCacheOnALaterFrame) {
    const std::string source = dir_ + "/source.png";
    WriteFile(source, Solid(3000, 1500).EncodeToPNG());
    // With no picture set the camera must still deliver one; with a source, the large image has to
    // be shrunk and turned from PNG into JPEG.
    for (const std::string picture : {std::string(), source}) {
        SCOPED_TRACE(picture);
        Settings::Global().Override("cameraPicture", picture);
        bool answered = false;
        std::string path;
        EXPECT_EQ(Camera::TakePicture(
                      [&](const std::string& p) {
                          answered = true;
                          path = p;
                      },
                      1024),
                  PhotoPermission::Granted);
        EXPECT_FALSE(answered);  // never inside the call
        const std::string taken = Await(answered, path);
        // Searching from position 0 only makes this a test that the path starts with the cache
        // folder.
        ASSERT_EQ(taken.rfind(Application::temporaryCachePath() + "/", 0), 0u) << taken;
        EXPECT_TRUE(taken.ends_with(".jpg"));
        std::ifstream in(taken, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        // Stops the test before the indexing below if the file is missing or too short.
        ASSERT_GE(bytes.size(), 3u);
        // A JPEG file begins with the bytes FF D8, so this checks the content and not just the
        // ending of the name.
        EXPECT_EQ(bytes[0], 0xff);
        EXPECT_EQ(bytes[1], 0xd8);
        auto texture = Texture2D::Load(taken);
        ASSERT_TRUE(texture);
        EXPECT_LE(std::max(texture->width, texture->height), 1024);
        if (!picture.empty()) EXPECT_EQ(texture->width, 1024);
    }
    EXPECT_EQ(Application::temporaryCachePath(), dir_ + "/cache");
}

TEST_F(PhotosTest, SweepDeletesTheCapturesLeftInTheCacheAndNothingElse) {
    bool answered = false;
    std::string path;
    Camera::TakePicture(
        [&](const std::string& p) {
            answered = true;
            path = p;
        },
        64);
    const std::string taken = Await(answered, path);
    ASSERT_TRUE(std::filesystem::exists(taken)) << taken;
    const std::string cache = Application::temporaryCachePath();
    // Near misses that the sweep must leave: a name without the capture prefix, a capture that is
    // not a .jpg, and a matching name outside the cache.
    const std::vector<std::string> kept = {cache + "/picked.jpg", cache + "/capture-1.png",
                                           dir_ + "/capture-2-2.jpg"};
    for (const std::string& file : kept) WriteFile(file, {1, 2, 3});
    std::filesystem::create_directories(cache + "/capture-3-3.jpg");  // a folder stays

    // The sweep returns how many files it deleted, here the one real capture.
    EXPECT_EQ(Camera::SweepCaptures(), 1);
    EXPECT_FALSE(std::filesystem::exists(taken));
    for (const std::string& file : kept) EXPECT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(Camera::SweepCaptures(), 0);
    Application::ResetToDefaults();  // no data folder: nothing to sweep
    EXPECT_EQ(Camera::SweepCaptures(), 0);
}

TEST_F(PhotosTest, DeniedAccessOpensNothingAndAnUnsetGalleryPickCancels) {
    for (const char* key : {"cameraPermission", "galleryPermission"})
        Settings::Global().Override(key, "denied");
    bool answered = false;
    std::string path;
    auto done = [&](const std::string& p) {
        answered = true;
        path = p;
    };
    EXPECT_EQ(Camera::CheckPermission(), PhotoPermission::Denied);
    EXPECT_EQ(Camera::TakePicture(done, 1024), PhotoPermission::Denied);
    EXPECT_EQ(Gallery::GetImageFromGallery(done), PhotoPermission::Denied);
    // Neither denied request may call back, so the wait runs to its limit. The cache folder must
    // not have been created either.
    EXPECT_EQ(Await(answered, path), "<none>");
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/cache"));

    Settings::Global().Override("galleryPermission", "granted");
    EXPECT_EQ(Gallery::GetImageFromGallery(done), PhotoPermission::Granted);
    EXPECT_EQ(Await(answered, path), "");  // no galleryPicture: the player cancelled
    // Left set, the flag would end the next wait at once with the old path.
    answered = false;
    Settings::Global().Override("galleryPicture", "/pictures/cat.heic");
    Gallery::GetImageFromGallery(done);
    EXPECT_EQ(Await(answered, path), "/pictures/cat.heic");
}

TEST_F(PhotosTest, ScriptedSourcesStandInWhileAliveAndAnswerInOrder) {
    std::vector<std::string> answers;
    {
        ScriptedPhotoSource camera(ScriptedPhotoSource::Kind::Camera);
        Camera::TakePicture([&](const std::string& p) { answers.push_back("a" + p); }, 1024);
        Camera::TakePicture([&](const std::string& p) { answers.push_back("b" + p); }, 512);
        ASSERT_EQ(camera.requests().size(), 2u);
        EXPECT_EQ(camera.requests()[1].maxSize, 512);
        // Answers go to the oldest waiting request: the first callback gets the path and records
        // "a/x.jpg", the second gets the empty one and records "b".
        camera.Answer("/x.jpg");
        camera.Answer("");
        EXPECT_EQ(answers, (std::vector<std::string>{"a/x.jpg", "b"}));
        camera.permission = PhotoPermission::Denied;
        EXPECT_EQ(Camera::TakePicture([](const std::string&) {}), PhotoPermission::Denied);
        // A denied request is turned away and not queued, so no answer is owed for it.
        EXPECT_EQ(camera.pending(), 0u);
        EXPECT_EQ(Gallery::current()->Permission(), PhotoPermission::Granted);  // untouched
    }
    // Leaving the block ended the scripted source, and the desktop camera must be back in its
    // place.
    EXPECT_NE(dynamic_cast<DesktopCamera*>(Camera::current()), nullptr);
}

}  // namespace
