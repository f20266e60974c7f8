#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Settings;
}

namespace app {

// Refuses setting values the client cannot work with, before anything starts: every
// `...TimeoutSeconds` must be a number from 0 to a day (the stall time-out above 0), and the
// API base, the verification service and the chat socket must be https (wss) URLs, plain http
// (ws) only to a loopback host. The message names the setting, never its value.
std::optional<std::string> CheckSettingValues(const engine::Settings& settings);

}  // namespace app
