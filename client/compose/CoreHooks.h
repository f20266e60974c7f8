#pragma once

namespace client {

// Fills core's hooks with the subsystems above it: the session's keepers for the request
// layer, the sign-in screen and the lobby's launch pieces for the content and orientation
// managers.
void FillCoreHooks();

}  // namespace client
