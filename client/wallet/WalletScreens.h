#pragma once

#include "engine/GameObject.h"

namespace client {

// What the wallet's full screens share on closing.
struct WalletScreens {
    // Scale-out of the screen's first child; once done, the next queued marketing template
    // and the screen destroyed.
    static void CloseThenNextTemplate(engine::GameObject* screen);
};

}  // namespace client
