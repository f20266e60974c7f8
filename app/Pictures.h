#pragma once

#include <optional>
#include <string>

namespace app {

// Writes the screen as the player would see it, at the screen's size, to path as PNG (mode
// 0600); the error otherwise.
std::optional<std::string> SaveScreenshot(const std::string& path);

// A picture name a script may give: letters, digits, '.', '_' and '-', not starting with a
// dot, at most 64 characters; it can name no other folder.
bool IsPictureName(const std::string& name);

}  // namespace app
