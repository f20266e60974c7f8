#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace engine {

// The one seedable generator behind the whole client.
class Random {
  public:
    static void Seed(uint64_t seed) { Gen().seed(seed); }
    // Both bounds inclusive; bounds given in either order.
    static int Range(int a, int b) {
        if (a > b) std::swap(a, b);
        return std::uniform_int_distribution<int>(a, b)(Gen());
    }
    // Upper bound excluded, for callers that state a half-open range; a == b gives a.
    static int RangeExclusive(int a, int b) { return b > a ? Range(a, b - 1) : a; }
    // In [a, b], both ends included.
    static float Range(float a, float b) {
        if (a > b) std::swap(a, b);
        if (a == b) return a;
        double u = double(Gen()() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
        return float(a + (b - a) * u);
    }
    static float Value() { return Range(0.0f, 1.0f); }
    template <class T>
    static void Shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[size_t(Range(0, int(i) - 1))]);
    }
    // `count` different integers of [a, b] (both included) in the order drawn; never more
    // than the range holds, none for a count of 0 or less.
    static std::vector<int> Distinct(int a, int b, int count) {
        if (a > b) std::swap(a, b);
        const int64_t span = int64_t(b) - int64_t(a) + 1;
        const size_t n = size_t(std::clamp<int64_t>(count, 0, span));
        std::vector<int> drawn;
        drawn.reserve(n);
        if (n == 0) return drawn;
        // A partial shuffle of the range keeps every order equally likely without redraws;
        // a small range is laid out whole, a large one only where it is touched.
        std::unordered_map<int64_t, int64_t> moved;
        auto at = [&](int64_t i) {
            auto it = moved.find(i);
            return it == moved.end() ? i : it->second;
        };
        for (size_t k = 0; k < n; ++k) {
            const int64_t j = int64_t(k) + int64_t(Below(uint64_t(span) - k));
            const int64_t pick = at(j);
            moved[j] = at(int64_t(k));
            drawn.push_back(int(int64_t(a) + pick));
        }
        return drawn;
    }
    // 0 .. n - 1 in a random order.
    static std::vector<int> Permutation(int n) {
        return n > 0 ? Distinct(0, n - 1, n) : std::vector<int>{};
    }
    static std::mt19937_64& Gen() {
        static std::mt19937_64 gen(0);
        return gen;
    }

  private:
    // Uniform in [0, n), n > 0.
    static uint64_t Below(uint64_t n) {
        return std::uniform_int_distribution<uint64_t>(0, n - 1)(Gen());
    }
};

}  // namespace engine
