#include "engine/Clock.h"

#include <chrono>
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
    d.millisecond = int(((utcMs % 1000) + 1000) % 1000);
    d.dayOfWeek = tm.tm_wday;
    return d;
}

std::time_t ToTimeT(int64_t utcMs) {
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

}  // namespace engine
