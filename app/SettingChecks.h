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
// API base must be an http(s) URL, plain http only to a loopback host. The message names the
// setting, never its value.
std::optional<std::string> CheckSettingValues(const engine::Settings& settings);

// localhost, 127.0.0.0/8 or ::1 (in brackets, as a URL writes it).
bool IsLoopbackHost(std::string_view host);

}  // namespace app
