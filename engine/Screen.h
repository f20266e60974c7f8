#pragma once

#include <cstdint>

namespace engine {

// The screen size in pixels. Headless there is no window: tests and the window back end set
// it. It is process-wide, so a test that changes it sets it back.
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

  private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
    static inline uint64_t version_ = 0;
};

}  // namespace engine
