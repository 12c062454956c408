#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Platform {
class Scene;
class SceneObject;
}  // namespace Platform

namespace Orchardly::Autoplay {

/// A footprint on the ground: a box's x and z ranges (world space).
struct Footprint {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    /// How far a point on the ground is from the box (0 inside).
    float Distance(const glm::vec2& point) const;
};

/// The footprints of the colliders on `object` itself, solid or trigger (a station's zone and
/// body), ground planes left out.
std::vector<Footprint> FootprintsOf(const Platform::SceneObject& object);

/// The ground as a walker sees it: a grid over the farm whose cells are open unless the walker
/// standing there would touch a solid collider (a fence, a station, a crate, a trunk). Routes are
/// searched over the open cells, in eight directions, and cut down to the corners where the
/// walker has to turn.
class WalkGraph {
public:
    struct Settings {
        /// Cell size, metres.
        float cell = 0.2f;
        /// Added to the walker's radius: how close a route keeps to obstacles.
        float clearance = 0.1f;
        /// The grid reaches this far past the walker and the places it should cover.
        float margin = 3.0f;
    };

    /// Reads the scene's solid colliders as obstacles: every enabled one but ground planes, the
    /// walker's own and what it carries, and those wholly above its head or below the ground.
    /// The grid covers the walker and `places` (the stations).
    static WalkGraph Read(Platform::Scene& scene, const Platform::SceneObject& walker,
                          const std::vector<glm::vec3>& places, const Settings& settings);
    static WalkGraph Read(Platform::Scene& scene, const Platform::SceneObject& walker,
                          const std::vector<glm::vec3>& places) {
        return Read(scene, walker, places, Settings{});
    }

    /// The walker can stand at this point of the ground.
    bool Open(const glm::vec2& point) const;
    /// The walker walks the straight line from `from` to `to` without touching an obstacle.
    bool Clear(const glm::vec2& from, const glm::vec2& to) const;

    /// The shortest route from `from` to the nearest open point that `goal` accepts, as the
    /// points where it turns (the last one in the goal); empty when no open point in reach is
    /// accepted. A start inside an obstacle's margin leaves by the nearest open cell.
    std::vector<glm::vec3> Route(const glm::vec3& from,
                                 const std::function<bool(const glm::vec2&)>& goal) const;

    const std::vector<Footprint>& Obstacles() const { return _obstacles; }

private:
    int Index(int column, int row) const { return row * _columns + column; }
    glm::vec2 Centre(int column, int row) const;
    bool CellOf(const glm::vec2& point, int& column, int& row) const;

    Settings _settings;
    float _reach = 0.0f;  // the walker's radius plus the clearance
    glm::vec2 _origin{0.0f};
    int _columns = 0;
    int _rows = 0;
    std::vector<std::uint8_t> _open;
    std::vector<Footprint> _obstacles;
};

}  // namespace Orchardly::Autoplay
