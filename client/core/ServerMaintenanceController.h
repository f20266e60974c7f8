#pragma once

#include <string>

namespace client {

// The maintenance screen opened on a 503; once shown it stays until the process ends.
class ServerMaintenanceController {
  public:
    static inline const std::string defaultMaintenanceServerMsg =
        "The game is currently undergoing maintenance.\nPlease come back later.";
    static void OpenServerMaintenancePanel(const std::string& maintenanceMessage);
    static bool IsShown() { return shown_; }
    static void ResetForTests() { shown_ = false; }

  private:
    static inline bool shown_ = false;
};

}  // namespace client
