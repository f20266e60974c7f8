#pragma once

#include <cstdint>
#include <random>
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
    static std::mt19937_64& Gen() {
        static std::mt19937_64 gen(0);
        return gen;
    }
};

}  // namespace engine
