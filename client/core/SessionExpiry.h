#pragma once

#include <cstdint>
#include <functional>

#include "engine/GameObject.h"

namespace client {

// A game's play-session idle timers, as delayed calls of `owner`: "ShowKickoutWarning" at half
// the time left, "KickoutIdlePlayer" when it has run out. Each expiry replaces both, also a
// missing or past one: a removal timed by an older expiry must not catch a player who has
// played since. `expiryAt` and `armedAt` (ms since the epoch, UTC) are the owner's fields.
void ArmSessionTimers(engine::Behaviour& owner, double expiryMs, double& expiryAt, int64_t& armedAt,
                      std::function<void()> warn, std::function<void()> kick);
// On regaining focus: kicks out at once when the time has run out, warns at once when more
// than half of it has passed.
void CheckSessionTimers(engine::Behaviour& owner, double expiryAt, int64_t armedAt,
                        const std::function<void()>& warn, const std::function<void()>& kick);

}  // namespace client
