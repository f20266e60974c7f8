#include "client/core/Cents.h"

#include <cmath>
#include <limits>

namespace client {

int64_t ToCents(double amount) {
    if (std::isnan(amount)) return 0;
    const double cents = std::round(amount * 100.0);
    // 2^63 is exactly representable; every double below it converts without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    if (cents >= kLimit) return std::numeric_limits<int64_t>::max();
    if (cents <= -kLimit) return std::numeric_limits<int64_t>::min();
    return int64_t(cents);
}

double FromCents(int64_t cents) {
    return double(cents) / 100.0;
}

}  // namespace client
