/*
 * Turns the virtual clock's UTC counts into calendar fields and text, rounding towards the past so
 * that times before 1970 come out right.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
LocalDateTime FromTm(const std::tm& tm, int64_t utcMs) {
    LocalDateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    // The second modulo keeps it in 0..999: -1 gives 999, not -1.
    d.millisecond = int(((utcMs % 1000) + 1000) % 1000);
    d.dayOfWeek = tm.tm_wday;
    return d;
}

std::time_t ToTimeT(int64_t utcMs) {
    // Plain division would round -1 ms up to second 0; this gives (-1 - 999) / 1000 = -1, which
    // pairs with millisecond 999.
    return std::time_t(utcMs >= 0 ? utcMs / 1000 : (utcMs - 999) / 1000);
}
}  // namespace

LocalDateTime Clock::NowLocal() {
    return ToLocal(NowUtcMs());
}

LocalDateTime Clock::ToLocal(int64_t utcMs) {
    std::time_t t = ToTimeT(utcMs);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm, utcMs);
}

LocalDateTime Clock::ToUtc(int64_t utcMs) {
    std::time_t t = ToTimeT(utcMs);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return FromTm(tm, utcMs);
}

int64_t Clock::RealUtcMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string Clock::UtcRoundTrip(int64_t utcUs) {
    int64_t seconds = utcUs / 1'000'000, micros = utcUs % 1'000'000;
    // Borrows a second: -1 us becomes second -1 and 999999 us.
    if (micros < 0) micros += 1'000'000, --seconds;
    const LocalDateTime t = ToUtc(seconds * 1000);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06lld0Z", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, static_cast<long long>(micros));
    return text;
}

}  // namespace engine
