#pragma once

namespace client {

// Downloadable content and the way back to the splash scene.
class AddressableManager {
  public:
    // Returns to the splash scene, which shows sign-in again.
    static void backToslpesh();
};

}  // namespace client
