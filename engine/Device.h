#pragma once

#include "engine/Screen.h"

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// How the device is held, as its sensors report it.
enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};

// What the device itself reports. The desktop stand-in answers from a value that tests and
// settings can change.
class Device {
  public:
    static NetworkReachability internetReachability() { return reachability_; }
    static void SetInternetReachability(NetworkReachability r) { reachability_ = r; }

    // A desktop has no sensor, hence Unknown until a test or the deviceOrientation setting
    // turns it. The screen follows at once when it auto-rotates.
    static DeviceOrientation physicalOrientation() { return physicalOrientation_; }
    static void SetPhysicalOrientation(DeviceOrientation o) {
        if (o == physicalOrientation_) return;
        physicalOrientation_ = o;
        Screen::FollowPhysicalOrientation();
    }

    // Whether more than one touch is tracked at a time. The pointer stand-in has one pointer
    // either way; this keeps what the client asked for.
    static bool multiTouchEnabled() { return multiTouchEnabled_; }
    static void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

  private:
    static inline NetworkReachability reachability_ =
        NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline DeviceOrientation physicalOrientation_ = DeviceOrientation::Unknown;
    static inline bool multiTouchEnabled_ = true;
};

}  // namespace engine
