#pragma once

#include <string>

namespace client {

// Opens a link of the lobby's screens in the system browser (https only) and notes it.
bool OpenOutsideLink(const std::string& url);

}  // namespace client
