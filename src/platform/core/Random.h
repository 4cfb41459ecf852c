#pragma once
// Random: the application's shared random source. Integers from a half-open range and
// floats from a closed one. Seeded from the clock unless a test seeds it. Main thread only.
#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    static int range(int minInclusive, int maxExclusive); // min when the range is empty
    static float range(float minInclusive, float maxInclusive);
    static void seed(std::uint32_t seed);

    std::mt19937& generator() { return _generator; }

private:
    std::mt19937 _generator{std::random_device{}()};
};

} // namespace platform
