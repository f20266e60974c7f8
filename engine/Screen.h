#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Event.h"

namespace engine {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

std::string_view ScreenOrientationName(ScreenOrientation orientation);
// Accepts the names above in any case.
std::optional<ScreenOrientation> ParseScreenOrientation(std::string_view name);

inline bool IsPortrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
inline bool IsLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

// Screen::sleepTimeout values besides a positive number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The screen: size in pixels, orientation and rotation permissions, sleep time-out. Headless
// there is no window: tests and the window back end set it. It is process-wide, so a test
// that changes it sets it back (ResetToDefaults).
class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetResolution(int width, int height) {
        if (width == width_ && height == height_) return;
        width_ = width;
        height_ = height;
        ++version_;
    }
    // Changes with every new size, so the UI notices one without watching every frame.
    static uint64_t version() { return version_; }

    // The orientation the screen is in; never AutoRotation.
    static ScreenOrientation orientation() { return orientation_; }
    // What was last asked for, AutoRotation included.
    static ScreenOrientation requestedOrientation() { return requested_; }
    // A fixed orientation applies at once, whatever the autorotate flags say. AutoRotation
    // follows the device's physical orientation among the allowed ones and keeps the current
    // orientation while the device lies flat or points somewhere not allowed. Going between
    // portrait and landscape swaps width and height; any change raises orientationChanged.
    static void SetOrientation(ScreenOrientation orientation);

    static bool autorotateToPortrait() { return allowPortrait_; }
    static bool autorotateToPortraitUpsideDown() { return allowPortraitUpsideDown_; }
    static bool autorotateToLandscapeLeft() { return allowLandscapeLeft_; }
    static bool autorotateToLandscapeRight() { return allowLandscapeRight_; }
    // Under AutoRotation, forbidding the current orientation rotates away from it.
    static void SetAutorotateToPortrait(bool allowed);
    static void SetAutorotateToPortraitUpsideDown(bool allowed);
    static void SetAutorotateToLandscapeLeft(bool allowed);
    static void SetAutorotateToLandscapeRight(bool allowed);

    // Seconds of inactivity before the screen dims, or a SleepTimeout value.
    static int sleepTimeout() { return sleepTimeout_; }
    // Zero and negative values other than the SleepTimeout ones are refused (with a warning)
    // and leave the time-out as it was.
    static bool SetSleepTimeout(int seconds);

    // Raised with the new orientation, after width and height have followed it.
    static Event<ScreenOrientation>& orientationChanged() { return orientationChanged_; }

    // Device::SetPhysicalOrientation calls this.
    static void FollowPhysicalOrientation();

    // Size, orientation, permissions and sleep time-out back to their start values, without
    // raising events; subscribers stay.
    static void ResetToDefaults();

  private:
    static bool Allowed(ScreenOrientation o);
    static void Apply();

    static inline int width_ = 1920;
    static inline int height_ = 1080;
    static inline uint64_t version_ = 0;
    static inline ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    static inline ScreenOrientation requested_ = ScreenOrientation::LandscapeLeft;
    static inline bool allowPortrait_ = true;
    static inline bool allowPortraitUpsideDown_ = true;
    static inline bool allowLandscapeLeft_ = true;
    static inline bool allowLandscapeRight_ = true;
    static inline int sleepTimeout_ = SleepTimeout::SystemSetting;
    static inline Event<ScreenOrientation> orientationChanged_;
};

}  // namespace engine
