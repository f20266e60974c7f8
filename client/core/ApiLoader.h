#pragma once

namespace client {

// The API busy overlay, shown and hidden by the request views.
class ApiLoader {
  public:
    // minFadeValue and duration shape the fade of the overlay's screen.
    static void OnApiLoaderActive(bool isAPIStatus, float minFadeValue, float duration);
    static bool IsShown() { return shown_; }

  private:
    static inline bool shown_ = false;
};

}  // namespace client
