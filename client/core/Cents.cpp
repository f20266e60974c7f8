/*
 * Converts amounts between decimal doubles and int64 cents, adds and subtracts them, and parses
 * typed text. AddInCents goes to cents, adds there and comes back, so its result carries no error
 * from adding fractions. Out-of-range results stop at the nearest int64 bound instead of wrapping.
 */
#include "client/core/Cents.h"

#include <cmath>
#include <limits>

namespace client {

int64_t ToCents(double amount) {
    // NaN would pass both limit tests below, so it is caught first.
    if (std::isnan(amount)) return 0;
    // Rounding matters because 0.29 * 100 comes out just below 29 and a plain cast would give 28.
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

int64_t AddCents(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both have the same sign, so b alone tells which bound was passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SubtractCents(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

double AddInCents(double a, double b) {
    return FromCents(AddCents(ToCents(a), ToCents(b)));
}

std::optional<int64_t> ParseCents(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Up to 13 whole digits: every such amount in cents is held exactly by a double too.
    if (whole.empty() || whole.size() > 13 || decimals.size() > 2) return std::nullopt;
    int64_t cents = 0;
    for (char c : whole) {
        if (c < '0' || c > '9') return std::nullopt;
        cents = cents * 10 + (c - '0');
    }
    // Always two rounds, a missing decimal counting as 0: "10.5" goes 10, 105, 1050.
    for (size_t i = 0; i < 2; ++i) {
        const char c = i < decimals.size() ? decimals[i] : '0';
        if (c < '0' || c > '9') return std::nullopt;
        cents = cents * 10 + (c - '0');
    }
    return cents;
}

}  // namespace client
