#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;  // month 1..12
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday
};

// The one virtual clock. Game time advances only when the engine steps; the wall clock is
// the start epoch plus elapsed virtual time, so a test that steps moves both.
class Clock {
  public:
    static int64_t NowUs() { return nowUs_; }
    static double Seconds() { return double(nowUs_) / 1e6; }
    static int64_t NowUtcMs() { return epochUtcMs_ + nowUs_ / 1000; }
    static int64_t NowUtcUs() { return epochUtcMs_ * 1000 + nowUs_; }
    // The ISO 8601 round-trip form in UTC, seven fractional digits and a "Z":
    // "2024-05-01T12:34:56.1234560Z" (the clock counts microseconds, so the last digit is 0).
    static std::string UtcRoundTrip(int64_t utcUs);
    static LocalDateTime NowLocal();
    static LocalDateTime ToLocal(int64_t utcMs);
    static LocalDateTime ToUtc(int64_t utcMs);
    // A delay in seconds as microseconds from now: 0 for none, negative or not a number, and
    // at most kMaxDelayUs, so no delay, however large, overflows the clock.
    static int64_t DelayUs(double seconds) {
        if (!(seconds > 0)) return 0;
        const double us = seconds * 1e6;
        return us >= double(kMaxDelayUs) ? kMaxDelayUs : int64_t(us + 0.5);
    }
    // About thirty years.
    static constexpr int64_t kMaxDelayUs = 1'000'000'000'000'000;

    // Engine-only: set by Engine on construction and each step.
    static void Reset(int64_t epochUtcMs) { epochUtcMs_ = epochUtcMs, nowUs_ = 0; }
    static void Advance(int64_t us) { nowUs_ += us; }
    static int64_t RealUtcMs();

  private:
    static inline int64_t nowUs_ = 0;
    static inline int64_t epochUtcMs_ = 0;
};

}  // namespace engine
