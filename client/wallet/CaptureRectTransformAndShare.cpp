/*
 * Draws one UI region into a PNG, writes it to a private folder and hands the file's path to the
 * share sheet. The public calls start a routine that switches the capture camera on, measures the
 * region, waits for the end of the frame and then goes through WritePicture and Share in that
 * order. WritePicture reports failure by returning nothing, so Share runs only for a file that was
 * written.
 */
#include "client/wallet/CaptureRectTransformAndShare.h"

#include <string_view>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PrivateFiles.h"
#include "engine/Share.h"
#include "engine/Texture.h"
#include "engine/render/SoftwareRenderer.h"

namespace client {

std::string CaptureRectTransformAndShare::CacheFolder() {
    return engine::Application::persistentDataPath() + "/cache";
}

void CaptureRectTransformAndShare::TakeScreenShotAndShare(const std::string& message,
                                                          bool disableObjectAfterUse) {
    // Kept in a member because Share reads it only after the routine's wait; a second call before
    // then replaces the text for both.
    sharingMessage = message;
    StartRoutine(TakeScreeShotAndShare(disableObjectAfterUse));
}

void CaptureRectTransformAndShare::TakeScreenShot(bool) {
    StartRoutine(TakeScreeShotAndShare(true));
}

engine::Routine CaptureRectTransformAndShare::TakeScreeShotAndShare(bool disableObjectAfterUse) {
    if (newCamera) newCamera->SetActive(true);
    const engine::Vec2 size =
        rectTransform ? engine::Vec2{rectTransform->rect().width, rectTransform->rect().height}
                      : engine::Vec2{};
    // The cast drops the fraction, and a negative size or a null region becomes 0: 300.7 x 120.2
    // gives 300 x 120.
    const int width = size.x > 0 ? int(size.x) : 0;
    const int height = size.y > 0 ? int(size.y) : 0;
    co_await engine::EndOfFrame();
    if (auto path = WritePicture(tempFileName, rectTransform.get(), width, height, clearColor))
        Share(*path, width, height);
    if (disableObjectAfterUse && newCamera) newCamera->SetActive(false);
}

std::optional<std::string> CaptureRectTransformAndShare::WritePicture(
    const std::string& name, const engine::RectTransform* region, int width, int height,
    const std::array<uint8_t, 4>& color) {
    const engine::Color clear{color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f,
                              color[3] / 255.0f};
    const engine::Texture2D picture =
        engine::SoftwareRenderer::DrawRegion(region, width, height, clear);
    const std::vector<uint8_t> png = picture.EncodeToPNG();
    const std::string folder = CacheFolder();
    std::optional<std::string> error;
    // The first reason found is kept and each later step runs only while there is none, so an
    // empty picture creates no folder.
    if (png.empty()) error = "an empty region";
    // With an empty data path the folder would come out as "/cache", at the root of the file
    // system.
    if (!error && engine::Application::persistentDataPath().empty()) error = "no data folder";
    if (!error) error = engine::MakePrivateFolder(folder);
    if (!error)
        error = engine::WritePrivateFile(
            folder, name, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    if (error) {
        engine::Log::Warning("picture not shared: " + *error);
        return std::nullopt;
    }
    return folder + "/" + name;
}

void CaptureRectTransformAndShare::Share(const std::string& path, int width, int height) {
    engine::Share::Open({path, sharingMessage, "", width, height, ""},
                        [](const std::string& result, const std::string& app) {
                            engine::Log::Info("Share result: " + result + ", selected app: " + app);
                        });
}

}  // namespace client
