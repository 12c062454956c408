/*
 * Forwards static calls to one process-wide generator, so all callers draw from a single stream
 * and an extra draw anywhere shifts the results of those after it.
 */
#include "platform/random/random.hpp"

#include "platform/random/random_generator.hpp"

namespace Platform {

RandomGenerator& Random::Shared() {
    // Built on first use, so it's ready even for a call made while other static objects are still
    // being constructed.
    static RandomGenerator generator;
    return generator;
}

void Random::SetSeed(std::uint64_t seed) {
    Shared().SetSeed(seed);
}
int Random::Range(int min, int max) {
    return Shared().Range(min, max);
}
float Random::Range(float min, float max) {
    return Shared().Range(min, max);
}
double Random::Range(double min, double max) {
    return Shared().Range(min, max);
}
std::size_t Random::Index(std::size_t count) {
    return Shared().Index(count);
}
float Random::Value() {
    return Shared().Value();
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
    return Shared().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin,
                             alphaMax);
}

}  // namespace Platform
