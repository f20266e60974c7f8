#include "engine/Screen.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Strings.h"

namespace engine {

namespace {

constexpr std::array<std::pair<ScreenOrientation, std::string_view>, 5> kNames{{
    {ScreenOrientation::Portrait, "Portrait"},
    {ScreenOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
    {ScreenOrientation::LandscapeLeft, "LandscapeLeft"},
    {ScreenOrientation::LandscapeRight, "LandscapeRight"},
    {ScreenOrientation::AutoRotation, "AutoRotation"},
}};

std::optional<ScreenOrientation> ScreenFor(DeviceOrientation o) {
    switch (o) {
        case DeviceOrientation::Portrait:
            return ScreenOrientation::Portrait;
        case DeviceOrientation::PortraitUpsideDown:
            return ScreenOrientation::PortraitUpsideDown;
        case DeviceOrientation::LandscapeLeft:
            return ScreenOrientation::LandscapeLeft;
        case DeviceOrientation::LandscapeRight:
            return ScreenOrientation::LandscapeRight;
        case DeviceOrientation::Unknown:
        case DeviceOrientation::FaceUp:
        case DeviceOrientation::FaceDown:
            break;
    }
    return std::nullopt;
}

ScreenOrientation Counterpart(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait:
            return ScreenOrientation::PortraitUpsideDown;
        case ScreenOrientation::PortraitUpsideDown:
            return ScreenOrientation::Portrait;
        case ScreenOrientation::LandscapeLeft:
            return ScreenOrientation::LandscapeRight;
        case ScreenOrientation::LandscapeRight:
            return ScreenOrientation::LandscapeLeft;
        case ScreenOrientation::AutoRotation:
            break;
    }
    return o;
}

}  // namespace

std::string_view ScreenOrientationName(ScreenOrientation orientation) {
    for (auto& [o, name] : kNames)
        if (o == orientation) return name;
    return "?";
}

std::optional<ScreenOrientation> ParseScreenOrientation(std::string_view name) {
    for (auto& [o, n] : kNames)
        if (SameIgnoringCase(n, name)) return o;
    return std::nullopt;
}

bool Screen::Allowed(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait:
            return allowPortrait_;
        case ScreenOrientation::PortraitUpsideDown:
            return allowPortraitUpsideDown_;
        case ScreenOrientation::LandscapeLeft:
            return allowLandscapeLeft_;
        case ScreenOrientation::LandscapeRight:
            return allowLandscapeRight_;
        case ScreenOrientation::AutoRotation:
            break;
    }
    return false;
}

void Screen::Apply() {
    ScreenOrientation next = requested_;
    if (requested_ == ScreenOrientation::AutoRotation) {
        next = orientation_;
        auto physical = ScreenFor(Device::physicalOrientation());
        if (physical && Allowed(*physical)) {
            next = *physical;
        } else if (!Allowed(orientation_)) {
            // Rotate as little as possible: the other way up first, then the other family.
            const ScreenOrientation order[] = {
                Counterpart(orientation_),
                IsPortrait(orientation_) ? ScreenOrientation::LandscapeLeft
                                         : ScreenOrientation::Portrait,
                IsPortrait(orientation_) ? ScreenOrientation::LandscapeRight
                                         : ScreenOrientation::PortraitUpsideDown,
            };
            for (ScreenOrientation o : order)
                if (Allowed(o)) {
                    next = o;
                    break;
                }
        }
    }
    if (next == orientation_) return;
    const bool swap = IsPortrait(next) != IsPortrait(orientation_);
    orientation_ = next;
    if (swap) SetResolution(height_, width_);
    orientationChanged_.Invoke(next);
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    requested_ = orientation;
    Apply();
}

void Screen::SetAutorotateToPortrait(bool allowed) {
    allowPortrait_ = allowed;
    Apply();
}
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) {
    allowPortraitUpsideDown_ = allowed;
    Apply();
}
void Screen::SetAutorotateToLandscapeLeft(bool allowed) {
    allowLandscapeLeft_ = allowed;
    Apply();
}
void Screen::SetAutorotateToLandscapeRight(bool allowed) {
    allowLandscapeRight_ = allowed;
    Apply();
}

bool Screen::SetSleepTimeout(int seconds) {
    if (seconds <= 0 && seconds != SleepTimeout::NeverSleep &&
        seconds != SleepTimeout::SystemSetting) {
        Log::Warning(
            "Screen.sleepTimeout: {} is neither a number of seconds nor a SleepTimeout "
            "value; kept {}",
            seconds, sleepTimeout_);
        return false;
    }
    sleepTimeout_ = seconds;
    return true;
}

void Screen::FollowPhysicalOrientation() {
    Apply();
}

void Screen::ResetToDefaults() {
    SetResolution(1920, 1080);
    orientation_ = requested_ = ScreenOrientation::LandscapeLeft;
    allowPortrait_ = allowPortraitUpsideDown_ = allowLandscapeLeft_ = allowLandscapeRight_ = true;
    sleepTimeout_ = SleepTimeout::SystemSetting;
}

}  // namespace engine
