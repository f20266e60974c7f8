#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/GameObject.h"

namespace client {

// Turns one region of a screen into a PNG in the app's private cache and offers it to the
// share sheet with a text. The picture is what lies on the region (its subtree), drawn over
// the capture camera's clear colour at the region's size in whole pixels.
class CaptureRectTransformAndShare : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> newCamera;
    engine::Ref<engine::RectTransform> rectTransform;
    static inline std::string tempFileName = "share-veloraslots.png";
    std::string sharingMessage;
    std::array<uint8_t, 4> clearColor{0, 0, 0, 255};

    void TakeScreenShotAndShare(const std::string& message, bool disableObjectAfterUse);
    void TakeScreenShot(bool disableObjectAfterUse);

    // The private cache the picture is written to: <data folder>/cache.
    static std::string CacheFolder();
    // The region drawn into a picture of width x height over the clear colour, written to
    // the private cache as `name`; its path, or nothing (logged) when it cannot be written.
    static std::optional<std::string> WritePicture(const std::string& name,
                                                   const engine::RectTransform* region, int width,
                                                   int height, const std::array<uint8_t, 4>& color);

  private:
    engine::Routine TakeScreeShotAndShare(bool disableObjectAfterUse);
    void Share(const std::string& path, int width, int height);
};

}  // namespace client
