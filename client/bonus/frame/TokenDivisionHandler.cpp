#include "client/bonus/frame/TokenDivisionHandler.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "client/core/Cents.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace client {

namespace {

// Draws per piece before we accept that what is left cannot hold another 5-30 % piece
// that differs from the others.
constexpr int kPieceAttempts = 32;
constexpr int kShareAttempts = 8;

int64_t Draw(int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(engine::Random::Gen());
}

// The least that `count` pairwise different pieces add up to: 0 + 1 + ... cents.
constexpr int kMaxPieces = 1000;

int64_t Staircase(int count) {
    return int64_t(count) * (count - 1) / 2;
}

bool Holds(const std::vector<int64_t>& pieces, int64_t value) {
    return std::find(pieces.begin(), pieces.end(), value) != pieces.end();
}

// `count` non-negative parts adding up to `amount`, from sorted random cuts.
std::vector<int64_t> RandomParts(int64_t amount, int count) {
    std::vector<int64_t> cuts;
    for (int i = 0; i + 1 < count; ++i) cuts.push_back(Draw(0, amount));
    std::sort(cuts.begin(), cuts.end());
    std::vector<int64_t> parts;
    int64_t previous = 0;
    for (int64_t cut : cuts) {
        parts.push_back(cut - previous);
        previous = cut;
    }
    parts.push_back(amount - previous);
    return parts;
}

// What is left shared into `count` pieces. When it is large enough they are made pairwise
// different (a staircase of 0, 1, 2 ... cents under sorted random parts), and a few draws
// try to keep them apart from the pieces already made.
void ShareOut(int64_t left, int count, std::vector<int64_t>& pieces) {
    const int64_t staircase = Staircase(count);
    if (left < staircase) {
        for (int64_t part : RandomParts(left, count)) pieces.push_back(part);
        return;
    }
    std::vector<int64_t> parts;
    for (int attempt = 0; attempt < kShareAttempts; ++attempt) {
        parts = RandomParts(left - staircase, count);
        std::sort(parts.begin(), parts.end());
        for (int j = 0; j < count; ++j) parts[size_t(j)] += j;
        engine::Random::Shuffle(parts);
        if (std::none_of(parts.begin(), parts.end(), [&](int64_t p) { return Holds(pieces, p); }))
            break;
    }
    pieces.insert(pieces.end(), parts.begin(), parts.end());
}

std::vector<float> ToAmounts(const std::vector<int64_t>& cents) {
    std::vector<float> amounts;
    amounts.reserve(cents.size());
    for (int64_t c : cents) amounts.push_back(TokenDivisionHandler::FromCents(c));
    return amounts;
}

}  // namespace

int64_t TokenDivisionHandler::ToCents(double amount) {
    return std::max<int64_t>(client::ToCents(amount), 0);
}

std::vector<int64_t> TokenDivisionHandler::DivideCents(int64_t totalCents, int chances) {
    if (chances <= 0) {
        engine::Log::Info("NO Chances");
        return {};
    }
    // A server count is a loop bound and a size here: no bonus scene holds more pieces.
    if (chances > kMaxPieces) {
        engine::Log::Warning("{} chances from the server, {} divided", chances, kMaxPieces);
        chances = kMaxPieces;
    }
    totalCents = std::max<int64_t>(totalCents, 0);
    if (chances == 1) return {totalCents};

    std::vector<int64_t> pieces;
    pieces.reserve(size_t(chances));
    int64_t left = totalCents;
    for (int i = 0; i + 1 < chances; ++i) {
        // Leave enough for the pieces after this one to differ from each other.
        const int64_t room = left - Staircase(chances - 1 - i);
        bool fits = false;
        int64_t piece = 0;
        for (int attempt = 0; attempt < kPieceAttempts && !fits; ++attempt) {
            const float a = engine::Random::Range(5.0f, 20.0f);
            const float b = engine::Random::Range(10.0f, 30.0f);
            const float p = engine::Random::Range(a, b);
            piece = client::ToCents(double(p) * double(totalCents) / 10000.0);
            fits = piece <= room && !Holds(pieces, piece);
        }
        if (!fits) {
            ShareOut(left, chances - i, pieces);
            return pieces;
        }
        pieces.push_back(piece);
        left -= piece;
    }
    pieces.push_back(left);
    return pieces;
}

std::vector<int64_t> TokenDivisionHandler::DivideCents(int64_t totalCents,
                                                       const std::vector<float>& itemMultiplier) {
    if (itemMultiplier.empty()) return {};
    totalCents = std::max<int64_t>(totalCents, 0);
    std::vector<double> weights;
    weights.reserve(itemMultiplier.size());
    double sum = 0;
    for (float m : itemMultiplier) {
        weights.push_back(m > 0 && std::isfinite(m) ? double(m) : 0.0);
        sum += weights.back();
    }
    if (!(sum > 0) || !std::isfinite(sum)) {
        std::fill(weights.begin(), weights.end(), 1.0);
        sum = double(weights.size());
    }
    // Rounding the running share keeps every piece at zero or more and makes them add up to
    // the total exactly.
    std::vector<int64_t> pieces;
    pieces.reserve(weights.size());
    double running = 0;
    int64_t given = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // Converted through the saturating helper: a share that rounds above the total of a
        // saturated amount must not wrap.
        const int64_t upTo =
            i + 1 == weights.size()
                ? totalCents
                : std::clamp(client::ToCents(double(totalCents) * (running / sum) / 100.0), given,
                             totalCents);
        pieces.push_back(upTo - given);
        given = upTo;
    }
    return pieces;
}

std::vector<float> TokenDivisionHandler::DivideGameTokens(float totalTokens, int chances) {
    return ToAmounts(DivideCents(ToCents(totalTokens), chances));
}

std::vector<float> TokenDivisionHandler::DivideGameTokens(
    float totalTokens, const std::vector<float>& itemMultiplier) {
    return ToAmounts(DivideCents(ToCents(totalTokens), itemMultiplier));
}

int TokenDivisionHandler::GetMultiplier(float totalToken, int minimum, int maximum) {
    if (maximum < minimum || minimum < 0 || maximum < 0) {
        engine::Log::Warning("Invalid Multiplier Range");
        return 1;
    }
    std::vector<int> candidates;
    for (int c = minimum; c < maximum; ++c) candidates.push_back(c);
    engine::Log::Debug("LOG 0.1");
    while (!candidates.empty()) {
        const size_t index = size_t(engine::Random::RangeExclusive(0, int(candidates.size())));
        const int candidate = candidates[index];
        candidates.erase(candidates.begin() + std::ptrdiff_t(index));
        if (candidate != 0 && std::fmod(totalToken, float(candidate)) == 0) return candidate;
    }
    return 4;
}

bool TokenDivisionHandler::IsPrime(int n) {
    if (n < 3) return false;
    for (int d = 2; int64_t(d) * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

}  // namespace client
