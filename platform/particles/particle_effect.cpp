/*
 * Simulates particles on the scene's delta time. Play seeds the generator and starts a cycle with
 * its burst; an update first moves and ages the live particles, then turns the elapsed time into
 * new ones, so a particle emitted there stays at its birthplace until the next update.
 */
#include "platform/particles/particle_effect.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/scene/scene.hpp"

namespace Platform {

float ParticleEffect::Random01() {
    // xorshift32: small, fast, identical on every platform.
    std::uint32_t x = _random;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    _random = x;
    // The top 24 bits over 2^24 give a value from 0 up to but excluding 1, exact in a float.
    return static_cast<float>(x >> 8) / 16777216.0f;
}

void ParticleEffect::OnStart() {
    if (_playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    Stop(true);
}

void ParticleEffect::Play() {
    if (_emitting) return;
    // A zero state would stay zero under the shifts and xors, so seed 0 becomes 1.
    _random = _seed == 0 ? 1u : _seed;
    _playing = true;
    _emitted = 0;
    StartCycle();
}

void ParticleEffect::StartCycle() {
    _emitting = true;
    _cycleTime = 0.0f;
    _owed = 0.0f;
    Emit(_burst);
}

void ParticleEffect::Stop(bool clear) {
    _emitting = false;
    _playing = false;
    if (clear) _particles.clear();
}

void ParticleEffect::Emit(int count) {
    const Transform& node = GetTransform();
    glm::vec3 origin = node.Position();
    glm::vec3 up = node.Up();
    for (int i = 0; i < count; ++i) {
        // Particles over the cap are dropped, neither counted nor made up later.
        if (static_cast<int>(_particles.size()) >= _maxParticles) return;
        // A uniform direction on the sphere, then one uniform point inside the emitter.
        float z = Random01() * 2.0f - 1.0f;
        float angle = Random01() * glm::two_pi<float>();
        float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        glm::vec3 any(ring * std::cos(angle), z, ring * std::sin(angle));
        // The cube root spreads points evenly by volume: an eighth of them fall within half the
        // radius, as cbrt(0.125) is 0.5.
        float reach = _radius * std::cbrt(Random01());
        // At spread 1 the random part has length 2 and outweighs up, so even straight down is
        // possible: up - 2 up = -up. At 0.5 the two can cancel out, hence the fallback to up
        // below.
        glm::vec3 direction = up + any * std::clamp(_spread, 0.0f, 1.0f) * 2.0f;
        float length = glm::length(direction);
        direction = length > 1e-6f ? direction / length : up;
        Particle particle;
        particle.position = origin + any * reach;
        particle.velocity = direction * _speed;
        particle.color = _startColor;
        particle.size = _startSize;
        particle.lifetime = _lifetime;
        _particles.push_back(particle);
        ++_emitted;
    }
}

void ParticleEffect::Advance(float seconds) {
    glm::vec3 gravity(0.0f, -9.81f * _gravity, 0.0f);
    for (auto& particle : _particles) {
        particle.age += seconds;
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleEffect::OnUpdate() {
    float dt = static_cast<float>(GetScene().GetTime().DeltaTime());
    Advance(dt);
    if (_emitting) {
        // With a duration of zero each step would be zero and the loop below would never use up
        // the remaining time.
        float duration = std::max(_duration, 1e-3f);
        float remaining = dt;
        // Emission up to the end of the cycle; a looping effect starts its next cycle there.
        while (remaining > 0.0f && _emitting) {
            float step = std::min(remaining, duration - _cycleTime);
            _owed += std::max(_rate, 0.0f) * step;
            // At rate 10, two steps of 0.05 s owe one particle; the small allowance keeps a sum
            // rounded to just under 1 from delaying it.
            int whole = static_cast<int>(std::floor(_owed + 1e-4f));
            _owed -= static_cast<float>(whole);
            Emit(whole);
            _cycleTime += step;
            remaining -= step;
            if (_cycleTime >= duration - 1e-6f) {
                if (_looping)
                    StartCycle();
                else
                    _emitting = false;
            }
        }
    }
    if (_playing && !_emitting && !_looping && _particles.empty()) _playing = false;
}

}  // namespace Platform
