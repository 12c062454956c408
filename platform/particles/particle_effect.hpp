#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/color.hpp"
#include "platform/scene/component.hpp"

namespace Platform {

/// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    Platform::Color color;
    float size = 0.1f;
    float age = 0.0f;       // seconds since it was emitted
    float lifetime = 1.0f;  // it dies when its age reaches this
};

/// A particle effect (emoji bursts, sawdust, drops, sleep "z"s), simulated headlessly and
/// deterministically on game time; a drawing backend reads `Particles()` each frame and draws
/// them as billboards.
///
/// Emission: each cycle of `_duration` seconds starts with `_burst` particles and emits
/// `_rate` particles per second after that, from a sphere of `_radius` around the node, flying
/// at `_speed` along the node's up axis spread by up to `_spread` (0: straight up, 1: any
/// direction), falling with `_gravity` times 9.81 m/s^2. A looping effect repeats its cycle;
/// a one-shot emits one cycle. New particles take the start colour and size current at the
/// moment they are emitted. At most `_maxParticles` live at once. Random numbers come from
/// the effect's own generator, seeded with `_seed` at every `Play()`.
///
/// States: `Play()` starts emitting (it does nothing while the effect is already emitting;
/// after a one-shot cycle has ended it starts a new one). `IsPlaying()` holds from `Play()`
/// until `Stop()`, or for a one-shot effect until its cycle has ended and its last particle
/// has died. `Stop()` stops emitting and lets live particles fade out; `Stop(true)` also
/// clears them. Disabling the component or its object stops and clears it.
///
///     drops->SetStartColor(liquidColor);
///     happyEmoji->Play();
class ParticleEffect : public Component {
public:
    void Play();
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    /// True while emitting or while particles are alive.
    bool IsAlive() const { return _emitting || !_particles.empty(); }

    Platform::Color StartColor() const { return _startColor; }
    /// Applies to particles emitted from now on.
    void SetStartColor(const Platform::Color& color) { _startColor = color; }
    float StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = size; }
    bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    float Rate() const { return _rate; }
    void SetRate(float perSecond) { _rate = perSecond; }
    int Burst() const { return _burst; }
    void SetBurst(int count) { _burst = count; }
    float Lifetime() const { return _lifetime; }
    void SetLifetime(float seconds) { _lifetime = seconds; }
    void SetSpeed(float speed) { _speed = speed; }
    void SetSpread(float spread) { _spread = spread; }
    void SetGravity(float scale) { _gravity = scale; }
    void SetMaxParticles(int count) { _maxParticles = count; }
    void SetSeed(std::uint32_t seed) { _seed = seed; }

    /// The live particles, oldest first.
    std::span<const Particle> Particles() const { return _particles; }
    /// Particles emitted since the last `Play()`.
    int EmittedCount() const { return _emitted; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_playOnAwake", &ParticleEffect::_playOnAwake);
        f.Add("_looping", &ParticleEffect::_looping);
        f.Add("_duration", &ParticleEffect::_duration);
        f.Add("_lifetime", &ParticleEffect::_lifetime);
        f.Add("_speed", &ParticleEffect::_speed);
        f.Add("_spread", &ParticleEffect::_spread);
        f.Add("_startSize", &ParticleEffect::_startSize);
        f.Add("_startColor", &ParticleEffect::_startColor);
        f.Add("_rate", &ParticleEffect::_rate);
        f.Add("_burst", &ParticleEffect::_burst);
        f.Add("_maxParticles", &ParticleEffect::_maxParticles);
        f.Add("_radius", &ParticleEffect::_radius);
        f.Add("_gravity", &ParticleEffect::_gravity);
        f.Add("_seed", &ParticleEffect::_seed);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Emit(int count);
    void Advance(float seconds);
    float Random01();
    void StartCycle();

    bool _playOnAwake = false;
    bool _looping = false;
    float _duration = 1.0f;
    float _lifetime = 1.0f;
    float _speed = 1.0f;
    float _spread = 0.3f;
    float _startSize = 0.1f;
    Platform::Color _startColor;
    float _rate = 10.0f;
    std::int32_t _burst = 0;
    std::int32_t _maxParticles = 100;
    float _radius = 0.0f;
    float _gravity = 0.0f;
    std::uint32_t _seed = 1;

    std::vector<Particle> _particles;
    std::uint32_t _random = 1;
    bool _playing = false;
    bool _emitting = false;
    float _cycleTime = 0.0f;
    float _owed = 0.0f;  // fractional particles carried to the next frame
    int _emitted = 0;
};

}  // namespace Platform
