#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace client {

// The one conversion between the server's decimal amounts and whole cents. Amounts are
// rounded to the nearest cent; not-a-number gives 0 and anything beyond what an int64 can
// hold saturates at its bound, so a hostile amount can never reach undefined behaviour.
int64_t ToCents(double amount);
double FromCents(int64_t cents);
// Sums and differences of cents saturate as the conversion does, so arithmetic on a
// saturated amount cannot overflow either.
int64_t AddCents(int64_t a, int64_t b);
int64_t SubtractCents(int64_t a, int64_t b);
// a + b taken in whole cents: 100 + 5 is 105.00 exactly.
double AddInCents(double a, double b);
// An amount typed by the player: digits with at most one decimal point and at most two
// decimals ("10", "10.5", "0.25", "7."); none for anything else ("10,5", "1.5e1", "-3", "").
// Surrounding spaces are allowed.
std::optional<int64_t> ParseCents(std::string_view text);

}  // namespace client
