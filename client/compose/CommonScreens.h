#pragma once

namespace client {

// Registers the shared screens' templates by resource path: the dialogs, the maintenance and
// coming-soon screens, and the sound-source template.
void RegisterCommonScreens();

}  // namespace client
