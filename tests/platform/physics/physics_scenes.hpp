#pragma once

// Scenes shared by the physics tests and the physics benchmark.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/plane_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/scene/scene.hpp"

namespace PhysicsScenes {

using Platform::Scene;
using Platform::SceneObject;

inline SceneObject& Ground(Scene& scene, float height = 0.0f) {
    SceneObject& ground = scene.CreateObject("ground");
    ground.GetTransform().SetPosition({0.0f, height, 0.0f});
    ground.AddComponent<Platform::PlaneCollider>();
    return ground;
}

inline SceneObject& StaticBox(Scene& scene, const std::string& name, const glm::vec3& center,
                              const glm::vec3& size,
                              const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(center);
    object.GetTransform().SetRotation(rotation);
    object.AddComponent<Platform::BoxCollider>().SetSize(size);
    return object;
}

inline Platform::Rigidbody& SphereBody(Scene& scene, const std::string& name, const glm::vec3& position,
                                       float radius, float mass = 1.0f) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<Platform::SphereCollider>().SetRadius(radius);
    auto& body = object.AddComponent<Platform::Rigidbody>();
    body.SetMass(mass);
    return body;
}

inline Platform::Rigidbody& BoxBody(Scene& scene, const std::string& name, const glm::vec3& position,
                                    const glm::vec3& size,
                                    const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                    float mass = 1.0f) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(rotation);
    object.AddComponent<Platform::BoxCollider>().SetSize(size);
    auto& body = object.AddComponent<Platform::Rigidbody>();
    body.SetMass(mass);
    return body;
}

inline Platform::Rigidbody& CapsuleBody(Scene& scene, const std::string& name, const glm::vec3& position,
                                        float radius, float height, int direction, float mass = 1.0f) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& capsule = object.AddComponent<Platform::CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    capsule.SetDirection(direction);
    auto& body = object.AddComponent<Platform::Rigidbody>();
    body.SetMass(mass);
    return body;
}

/// A box of thin walls whose inside spans `inner` around `center` (the floor's top at
/// center.y - inner.y / 2); with `closed` it also has a lid.
inline void WalledBox(Scene& scene, const glm::vec3& center, const glm::vec3& inner, float wall,
                      bool closed) {
    glm::vec3 h = inner * 0.5f;
    float t = wall;
    StaticBox(scene, "floor", center + glm::vec3(0, -h.y - t * 0.5f, 0),
              {inner.x + 2 * t, t, inner.z + 2 * t});
    StaticBox(scene, "wall+x", center + glm::vec3(h.x + t * 0.5f, 0, 0), {t, inner.y, inner.z + 2 * t});
    StaticBox(scene, "wall-x", center + glm::vec3(-h.x - t * 0.5f, 0, 0), {t, inner.y, inner.z + 2 * t});
    StaticBox(scene, "wall+z", center + glm::vec3(0, 0, h.z + t * 0.5f), {inner.x, inner.y, t});
    StaticBox(scene, "wall-z", center + glm::vec3(0, 0, -h.z - t * 0.5f), {inner.x, inner.y, t});
    if (closed)
        StaticBox(scene, "lid", center + glm::vec3(0, h.y + t * 0.5f, 0),
                  {inner.x + 2 * t, t, inner.z + 2 * t});
}

/// A unit complex number (cos, sin) for a sixteenth and a thirty-second of a turn, from square
/// roots only, so that scenes are laid out the same with every maths library.
inline void SixteenthTurn(float& c16, float& s16, float& c32, float& s32) {
    float c8 = std::sqrt(0.5f);
    c16 = std::sqrt((1.0f + c8) * 0.5f);
    s16 = std::sqrt((1.0f - c8) * 0.5f);
    c32 = std::sqrt((1.0f + c16) * 0.5f);
    s32 = std::sqrt((1.0f - c16) * 0.5f);
}

/// A round pot: a thin floor and sixteen thin wall boxes around a circle of `radius` (inside).
inline void WalledPot(Scene& scene, const glm::vec3& floorTop, float radius, float height, float wall) {
    StaticBox(scene, "pot-floor", floorTop - glm::vec3(0, wall * 0.5f, 0),
              {2 * (radius + wall) + 0.1f, wall, 2 * (radius + wall) + 0.1f});
    float c16, s16, c32, s32;
    SixteenthTurn(c16, s16, c32, s32);
    // Chords of the circle, a little longer so that neighbouring segments overlap.
    float chord = 2.0f * radius * (s16 / c16) * 1.1f;
    float c = 1.0f, s = 0.0f;                // direction of segment i
    glm::quat turn(1.0f, 0.0f, 0.0f, 0.0f);  // local x along that direction
    const glm::quat step(c32, 0.0f, -s32, 0.0f);
    for (int i = 0; i < 16; ++i) {
        glm::vec3 out(c, 0.0f, s);
        StaticBox(scene, "pot-wall", floorTop + out * (radius + wall * 0.5f) + glm::vec3(0, height * 0.5f, 0),
                  {wall, height, chord}, turn);
        float nc = c * c16 - s * s16;
        s = s * c16 + c * s16;
        c = nc;
        turn = glm::normalize(step * turn);
    }
}

/// A repeatable sequence in 0..1 (a linear congruential generator), for scene layouts.
class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : _state(seed) {}
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / 16777216.0f;
    }
    /// Three values drawn in order x, y, z (arguments of one call would be drawn in an order the
    /// compiler chooses).
    glm::vec3 NextVector() {
        float x = Next();
        float y = Next();
        float z = Next();
        return {x, y, z};
    }

private:
    std::uint32_t _state;
};

/// Thirty mixed bodies dropped into a walled pot on the ground, a kinematic paddle sweeping
/// through them and a trigger zone; used to check that runs repeat bit for bit.
inline void MixedPile(Scene& scene, float firstHeight = 0.6f) {
    Ground(scene);
    WalledPot(scene, {0, 0.02f, 0}, 0.5f, 0.6f, 0.02f);
    Sequence random(7);
    for (int i = 0; i < 30; ++i) {
        float fi = static_cast<float>(i);
        glm::vec3 place = random.NextVector();
        glm::vec3 at(0.5f * place.x - 0.25f, firstHeight + 0.12f * fi, 0.5f * place.z - 0.25f);
        glm::vec3 lean = random.NextVector() - glm::vec3(0.5f);
        glm::quat tilt = glm::normalize(glm::quat(1.0f, lean.x, lean.y, lean.z));
        switch (i % 3) {
            case 0:
                SphereBody(scene, "sphere", at, 0.05f + 0.005f * static_cast<float>(i % 4));
                break;
            case 1:
                BoxBody(scene, "box", at, {0.08f, 0.06f, 0.1f}, tilt, 0.8f);
                break;
            default: {
                auto& capsule = CapsuleBody(scene, "capsule", at, 0.03f, 0.14f, i % 4 == 0 ? 0 : 2, 0.6f);
                capsule.GetTransform().SetRotation(tilt);
                break;
            }
        }
    }
    SceneObject& paddle = scene.CreateObject("paddle");
    paddle.GetTransform().SetPosition({-0.3f, 0.12f, 0.0f});
    paddle.AddComponent<Platform::BoxCollider>().SetSize({0.04f, 0.1f, 0.3f});
    paddle.AddComponent<Platform::Rigidbody>().SetIsKinematic(true);
    SceneObject& zone = scene.CreateObject("zone");
    zone.GetTransform().SetPosition({0.0f, 0.1f, 0.0f});
    auto& trigger = zone.AddComponent<Platform::BoxCollider>();
    trigger.SetSize({0.3f, 0.2f, 0.3f});
    trigger.SetIsTrigger(true);
}

/// Moves the paddle of `MixedPile` back and forth across the pot (call once per frame).
inline void SweepPaddle(Scene& scene, int frame) {
    if (SceneObject* paddle = scene.Find("paddle")) {
        int phase = frame % 100;
        float x = -0.3f + 0.006f * static_cast<float>(phase < 50 ? phase : 100 - phase);
        paddle->GetTransform().SetPosition({x, 0.12f, 0.0f});
    }
}

/// FNV-1a over the bit patterns of every body's pose and velocities.
inline std::uint64_t HashBodies(Platform::PhysicsWorld& world, std::uint64_t hash = 1469598103934665603ull) {
    auto mix = [&](float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    for (Platform::Rigidbody* body : world.Bodies()) {
        const auto& node = body->GetTransform();
        glm::vec3 p = node.Position();
        glm::quat q = node.Rotation();
        for (float value : {p.x, p.y, p.z, q.w, q.x, q.y, q.z})
            mix(value);
        for (int i = 0; i < 3; ++i)
            mix(body->Velocity()[i]);
        for (int i = 0; i < 3; ++i)
            mix(body->AngularVelocity()[i]);
    }
    return hash;
}

}  // namespace PhysicsScenes
