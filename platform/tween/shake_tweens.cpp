/*
 * Moves a node along an offset path around the value it had when the tween started, then puts that
 * value back. ShakeTween draws a list of random offsets in OnStart and Apply walks it in straight
 * segments; PunchTween computes a fading sine swing directly from progress. Both store the origin
 * once, so later loops reuse it, and both reach position or scale through Read and Write, picked
 * by Channel. The public functions choose the channel and call Start.
 */
#include "platform/tween/shake_tweens.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object.hpp"
#include "platform/random/random.hpp"
#include "platform/random/random_generator.hpp"
#include "platform/scene/scene.hpp"

namespace Platform::Tweens {
namespace {

enum class Channel { Position, LocalPosition, LocalScale };

glm::vec3 Read(const Transform& node, Channel channel) {
    switch (channel) {
        case Channel::Position:
            return node.Position();
        case Channel::LocalPosition:
            return node.LocalPosition();
        case Channel::LocalScale:
            return node.LocalScale();
    }
    return glm::vec3(0.0f);
}

void Write(Transform& node, Channel channel, const glm::vec3& value) {
    switch (channel) {
        case Channel::Position:
            node.SetPosition(value);
            break;
        case Channel::LocalPosition:
            node.SetLocalPosition(value);
            break;
        case Channel::LocalScale:
            node.SetLocalScale(value);
            break;
    }
}

/// `direction` turned by a random angle of up to `maxDegrees` about a random axis across it.
glm::vec3 Turn(const glm::vec3& direction, float maxDegrees, RandomGenerator& random) {
    float degrees = random.Range(-maxDegrees, maxDegrees);
    // At right angles to direction, so the whole angle goes into tilting it; the length is divided
    // out below because angleAxis needs a unit axis.
    glm::vec3 axis = glm::cross(direction, random.OnUnitSphere());
    float length = glm::length(axis);
    if (length < 1e-4f) return direction;  // drew (nearly) the direction itself: no turn
    return glm::angleAxis(glm::radians(degrees), axis / length) * direction;
}

class ShakeTween final : public TweenCore {
public:
    // Zero or negative vibrato becomes 1, which keeps the fade division in OnStart valid.
    ShakeTween(Transform& node, Channel channel, double duration, const glm::vec3& strength, int vibrato,
               float randomness, bool snapping, bool fadeOut)
        : TweenCore(node.Owner().GetScene(), &node, duration),
          _node(&node),
          _channel(channel),
          _strength(strength),
          _vibrato(std::max(1, vibrato)),
          _randomness(std::clamp(randomness, 0.0f, 180.0f)),
          _snapping(snapping),
          _fadeOut(fadeOut) {}

protected:
    void OnStart() override {
        // Dereferenced without a test because Seek and Complete both check TargetAlive before
        // calling OnStart.
        _origin = Read(*_node, _channel);
        RandomGenerator& random = Random::Shared();
        _points.assign(1, glm::vec3(0.0f));
        glm::vec3 direction = random.OnUnitSphere();
        for (int k = 0; k < _vibrato; ++k) {
            // Starts from straight back, so randomness 0 swings along a single line and larger
            // values bend each return.
            if (k > 0) direction = Turn(-direction, _randomness, random);
            // With vibrato 10 the fading factors run 1.0, 0.9, down to 0.1; the zero point added
            // after the loop closes the path.
            float amplitude = _fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(_vibrato) : 1.0f;
            // Multiplies per axis, so a strength of 0 on y keeps the shake flat in that axis.
            _points.push_back(direction * _strength * amplitude);
        }
        _points.push_back(glm::vec3(0.0f));
    }
    void Apply(double t) override {
        Transform* node = _node.Get();
        if (!node) return;
        // Also catches eased progress beyond 1, and skips snapping so an origin off the whole
        // units is kept.
        if (t >= 1.0) {
            Write(*node, _channel, _origin);  // back exactly where it was
            return;
        }
        // Vibrato 10 gives 12 points and 11 segments: t 0.5 becomes s 5.5, halfway between points
        // 5 and 6.
        const double segments = static_cast<double>(_points.size() - 1);
        const double s = std::clamp(t, 0.0, 1.0) * segments;
        // Capped so that point i + 1 exists even if the product rounds up to the segment count.
        const std::size_t i = std::min(static_cast<std::size_t>(s), _points.size() - 2);
        const float f = static_cast<float>(s - static_cast<double>(i));
        glm::vec3 value = _origin + _points[i] + (_points[i + 1] - _points[i]) * f;
        // Rounds the sum rather than the offset: origin 0.4 plus 0.3 lands on 1.
        if (_snapping) value = glm::vec3(std::round(value.x), std::round(value.y), std::round(value.z));
        Write(*node, _channel, value);
    }
    bool TargetAlive() const override { return static_cast<bool>(_node); }

private:
    Ref<Transform> _node;
    Channel _channel;
    glm::vec3 _strength;
    int _vibrato;
    float _randomness;
    bool _snapping;
    bool _fadeOut;
    glm::vec3 _origin{0.0f};
    std::vector<glm::vec3> _points;
};

class PunchTween final : public TweenCore {
public:
    PunchTween(Transform& node, Channel channel, const glm::vec3& punch, double duration, int vibrato,
               float elasticity)
        : TweenCore(node.Owner().GetScene(), &node, duration),
          _node(&node),
          _channel(channel),
          _punch(punch),
          _vibrato(std::max(1, vibrato)),
          _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}

protected:
    void OnStart() override { _origin = Read(*_node, _channel); }
    void Apply(double t) override {
        Transform* node = _node.Get();
        if (!node) return;
        if (t >= 1.0) {
            Write(*node, _channel, _origin);
            return;
        }
        const double u = std::clamp(t, 0.0, 1.0);
        // One full sine cycle per vibrato. With vibrato 10 and elasticity 0.5, u 0.025 gives 0.975
        // of the punch, and u 0.075 swings back to -0.4625 of it.
        double swing = std::sin(2.0 * 3.14159265358979323846 * _vibrato * u);
        if (swing < 0) swing *= _elasticity;
        Write(*node, _channel, _origin + _punch * static_cast<float>((1.0 - u) * swing));
    }
    bool TargetAlive() const override { return static_cast<bool>(_node); }

private:
    Ref<Transform> _node;
    Channel _channel;
    glm::vec3 _punch;
    int _vibrato;
    float _elasticity;
    glm::vec3 _origin{0.0f};
};

}  // namespace

Tween ShakePosition(Transform& node, double duration, const glm::vec3& strength, int vibrato,
                    float randomness, bool snapping, bool fadeOut) {
    return Start(std::make_shared<ShakeTween>(node, Channel::Position, duration, strength, vibrato,
                                              randomness, snapping, fadeOut));
}

Tween ShakePosition(Transform& node, double duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    return ShakePosition(node, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}

// The origin is relative to the parent here, so the node still follows a moving parent;
// ShakePosition pins it around a fixed world point.
Tween ShakeLocalPosition(Transform& node, double duration, const glm::vec3& strength, int vibrato,
                         float randomness, bool snapping, bool fadeOut) {
    return Start(std::make_shared<ShakeTween>(node, Channel::LocalPosition, duration, strength, vibrato,
                                              randomness, snapping, fadeOut));
}

Tween PunchScale(Transform& node, const glm::vec3& punch, double duration, int vibrato, float elasticity) {
    return Start(
        std::make_shared<PunchTween>(node, Channel::LocalScale, punch, duration, vibrato, elasticity));
}

Tween PunchPosition(Transform& node, const glm::vec3& punch, double duration, int vibrato, float elasticity) {
    return Start(
        std::make_shared<PunchTween>(node, Channel::LocalPosition, punch, duration, vibrato, elasticity));
}

}  // namespace Platform::Tweens
