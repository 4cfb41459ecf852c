/*
 * Draws uniform values from the generator that the current engine holds, so a seed set here steers
 * the draws that follow.
 */
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

namespace platform {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine::current().random().generator());
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(Engine::current().random().generator());
}

void Random::seed(std::uint32_t seed) { Engine::current().random().generator().seed(seed); }

} // namespace platform
