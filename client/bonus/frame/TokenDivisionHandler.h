#pragma once

#include <cstdint>
#include <vector>

#include "client/core/Cents.h"

namespace client {

// Cuts a server-given total into the amounts a bonus game reveals, one per tap, pick or
// spin. The pieces are only what the player sees; the server's total is what is credited.
// Everything is done in whole cents, so the pieces always add up to the total exactly and
// none is ever below zero.
class TokenDivisionHandler {
  public:
    // A random split into `chances` pieces: each piece but the last is 5 % to 30 % of the
    // total and differs from the others, as long as what is left can hold such a piece;
    // from then on the rest is shared out of what is left. The last piece is the remainder.
    static std::vector<float> DivideGameTokens(float totalTokens, int chances);
    // One piece per weight, in proportion to it. Weights below zero count as zero; weights
    // adding up to zero give equal pieces.
    static std::vector<float> DivideGameTokens(float totalTokens,
                                               const std::vector<float>& itemMultiplier);

    // The same splits on whole cents, for totals beyond a float's cent precision.
    static std::vector<int64_t> DivideCents(int64_t totalCents, int chances);
    static std::vector<int64_t> DivideCents(int64_t totalCents,
                                            const std::vector<float>& itemMultiplier);

    // A random whole number in [minimum, maximum) that divides the total, or 4 when none
    // does; 1 for a range that is reversed or negative.
    static int GetMultiplier(float totalToken, int minimum, int maximum);
    // Below 3 nothing is prime, 2 included.
    static bool IsPrime(int n);

    // A non-negative amount in whole cents (negative or not-a-number amounts give 0).
    static int64_t ToCents(double amount);
    static float FromCents(int64_t cents) { return float(client::FromCents(cents)); }
};

}  // namespace client
