#pragma once

#include "client/records/account/PlayerProfile.h"
#include "engine/Event.h"

namespace client {

// Tells every header that shows the profile about the one just stored: the profile canvas's
// fetch and each reading of the balances.
struct ProfileEvents {
    using PlayerProfileUpdated = engine::Event<const PlayerProfile::Response&>;
    static inline PlayerProfileUpdated OnPlayerProfileUpdate;
};

}  // namespace client
