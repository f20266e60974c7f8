#include "client/core/SessionExpiry.h"

#include <fmt/format.h>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace client {

namespace {

// No game session lasts a week; an expiry further out is the server's "never".
constexpr double kLongestSessionSeconds = 7 * 24 * 3600;

}  // namespace

void ArmSessionTimers(engine::Behaviour& owner, double expiryMs, double& expiryAt, int64_t& armedAt,
                      std::function<void()> warn, std::function<void()> kick) {
    expiryAt = expiryMs;
    const int64_t now = engine::Clock::NowUtcMs();
    armedAt = now;
    const double remaining = (expiryMs - double(now)) / 1000.0;
    engine::Log::Debug(fmt::format("Session will expire after {:.3f} seconds.", remaining));
    owner.CancelInvoke("ShowKickoutWarning");
    owner.CancelInvoke("KickoutIdlePlayer");
    // An expiry beyond any session ("never", or not a number) sets no timer at all.
    if (!(remaining > 0) || remaining > kLongestSessionSeconds) return;
    const float half = float(remaining) * 0.5f;
    if (remaining > half) owner.Invoke("ShowKickoutWarning", remaining - half, std::move(warn));
    owner.Invoke("KickoutIdlePlayer", remaining, std::move(kick));
}

void CheckSessionTimers(engine::Behaviour& owner, double expiryAt, int64_t armedAt,
                        const std::function<void()>& warn, const std::function<void()>& kick) {
    if (!(expiryAt > 0)) return;  // no expiry known: nothing to measure against
    const int64_t now = engine::Clock::NowUtcMs();
    const double total = (expiryAt - double(armedAt)) / 1000.0;
    const double remaining = (expiryAt - double(now)) / 1000.0;
    if (!(total <= kLongestSessionSeconds)) return;  // an unusable expiry kicks no one out
    engine::Log::Debug(fmt::format("Session will expire after {:.3f} seconds.", remaining));
    if (remaining <= 0) {
        owner.CancelInvoke("KickoutIdlePlayer");
        kick();
    } else if (remaining <= float(total) * 0.5f) {
        owner.CancelInvoke("ShowKickoutWarning");
        warn();
    }
}

}  // namespace client
