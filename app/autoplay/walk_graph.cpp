/*
 * Turns the scene's enabled solid colliders into flat boxes, closes the cells of a uniform grid
 * that lie too near one, and finds routes over the cells left open. Read builds obstacles and grid
 * in one go; the queries after it are const and work on that snapshot, so a collider that moves
 * later goes unnoticed until a new graph is read. Route runs Dijkstra's search from cell to cell,
 * then straightens the chain with Clear, which samples Open along a line. Ground points are
 * glm::vec2 throughout, with world z carried in y.
 */
#include "app/autoplay/walk_graph.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/core/bounds.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/plane_collider.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene/transform.hpp"

namespace Orchardly::Autoplay {
namespace {

// Colliders lower than this are ground the walker steps over.
constexpr float kGroundHeight = 0.05f;
// Whoever has no controller of its own walks as a capsule of this radius and height.
constexpr float kDefaultRadius = 0.35f;
constexpr float kDefaultHeight = 1.7f;
// A start inside an obstacle's margin looks this far for open ground.
constexpr float kLeaveDistance = 1.5f;

// Climbs the parents starting with the object itself, so an object is within itself. That is how
// Read leaves out both the walker's own colliders and those of whatever hangs below it in the
// hierarchy.
bool Within(const Platform::SceneObject& object, const Platform::SceneObject& ancestor) {
    for (const Platform::Transform* node = &object.GetTransform(); node; node = node->Parent())
        if (&node->Owner() == &ancestor) return true;
    return false;
}

// Drops the height; world z becomes the footprint's y. The result is a rectangle along the axes,
// so a collider standing at an angle closes the whole rectangle of its bounds.
Footprint FootprintOf(const Platform::Bounds& bounds) {
    return {{bounds.Min().x, bounds.Min().z}, {bounds.Max().x, bounds.Max().z}};
}

}  // namespace

// On each axis at most one of the two differences is positive, and the clamp to zero drops the
// axes on which the point lies between the sides. For a box from (0, 0) to (2, 1) and the point
// (5, 5) this leaves (3, 4), a distance of 5.
float Footprint::Distance(const glm::vec2& point) const {
    glm::vec2 outside = glm::max(glm::max(min - point, point - max), glm::vec2(0.0f));
    return glm::length(outside);
}

std::vector<Footprint> FootprintsOf(const Platform::SceneObject& object) {
    std::vector<Footprint> footprints;
    for (auto* collider : object.GetComponents<Platform::Collider>())
        if (collider->IsActiveAndEnabled() && !dynamic_cast<Platform::PlaneCollider*>(collider))
            footprints.push_back(FootprintOf(collider->GetBounds()));
    return footprints;
}

WalkGraph WalkGraph::Read(Platform::Scene& scene, const Platform::SceneObject& walker,
                          const std::vector<glm::vec3>& places, const Settings& settings) {
    WalkGraph graph;
    graph._settings = settings;
    float radius = kDefaultRadius;
    float height = kDefaultHeight;
    glm::vec3 feet = walker.GetTransform().Position();
    if (auto* body = walker.GetComponent<Platform::CharacterController>()) {
        radius = body->Radius();
        height = body->Height();
    }
    // The walker is treated as a point and the obstacles grow by this much instead: 0.45 m with
    // the default radius and clearance.
    graph._reach = radius + settings.clearance;

    for (Platform::Collider* collider : scene.System<Platform::PhysicsWorld>().Colliders()) {
        if (collider->IsTrigger() || dynamic_cast<Platform::PlaneCollider*>(collider)) continue;
        if (!collider->IsActiveAndEnabled() || Within(collider->Owner(), walker)) continue;
        Platform::Bounds bounds = collider->GetBounds();
        // Heights count from the walker's feet. With feet at 0 and a height of 1.7, a box whose
        // top is at 0.04 is stepped over and one whose underside is at 1.8 is passed beneath; both
        // stay out of the obstacles.
        if (bounds.Max().y < feet.y + kGroundHeight || bounds.Min().y > feet.y + height) continue;
        graph._obstacles.push_back(FootprintOf(bounds));
    }

    // The range starts as the walker's own position, so the grid has a place to lie even when
    // `places` is empty.
    glm::vec2 low(feet.x, feet.z), high = low;
    for (const glm::vec3& place : places) {
        low = glm::min(low, glm::vec2(place.x, place.z));
        high = glm::max(high, glm::vec2(place.x, place.z));
    }
    low -= glm::vec2(settings.margin);
    high += glm::vec2(settings.margin);
    graph._origin = low;
    graph._columns = std::max(1, static_cast<int>(std::ceil((high.x - low.x) / settings.cell)));
    graph._rows = std::max(1, static_cast<int>(std::ceil((high.y - low.y) / settings.cell)));
    graph._open.assign(static_cast<std::size_t>(graph._columns) * static_cast<std::size_t>(graph._rows), 1);
    for (const Footprint& obstacle : graph._obstacles) {
        // Only the cells near the box can be closed by it.
        int column0 = std::max(
            0, static_cast<int>(std::floor((obstacle.min.x - graph._reach - low.x) / settings.cell)));
        int column1 =
            std::min(graph._columns - 1,
                     static_cast<int>(std::floor((obstacle.max.x + graph._reach - low.x) / settings.cell)));
        int row0 = std::max(
            0, static_cast<int>(std::floor((obstacle.min.y - graph._reach - low.y) / settings.cell)));
        int row1 =
            std::min(graph._rows - 1,
                     static_cast<int>(std::floor((obstacle.max.y + graph._reach - low.y) / settings.cell)));
        // An obstacle wholly off the grid gives a first index above the last one, so the loops
        // don't run. The distance test then rounds the grown box's corners, where the index range
        // alone would close a full rectangle.
        for (int row = row0; row <= row1; ++row)
            for (int column = column0; column <= column1; ++column)
                if (obstacle.Distance(graph.Centre(column, row)) < graph._reach)
                    graph._open[static_cast<std::size_t>(graph.Index(column, row))] = 0;
    }
    return graph;
}

glm::vec2 WalkGraph::Centre(int column, int row) const {
    return _origin + glm::vec2((static_cast<float>(column) + 0.5f) * _settings.cell,
                               (static_cast<float>(row) + 0.5f) * _settings.cell);
}

bool WalkGraph::CellOf(const glm::vec2& point, int& column, int& row) const {
    glm::vec2 at = (point - _origin) / _settings.cell;
    // Tested before the casts, which cut towards zero: -0.5 would otherwise land in cell 0.
    // Written as a negation so that a NaN coordinate is refused too.
    if (!(at.x >= 0.0f && at.y >= 0.0f)) return false;
    column = static_cast<int>(at.x);
    row = static_cast<int>(at.y);
    return column < _columns && row < _rows;
}

bool WalkGraph::Open(const glm::vec2& point) const {
    int column = 0, row = 0;
    // Ground outside the grid counts as closed, so neither a route nor a straight line leaves it.
    if (!CellOf(point, column, row)) return false;
    return _open[static_cast<std::size_t>(Index(column, row))] != 0;
}

bool WalkGraph::Clear(const glm::vec2& from, const glm::vec2& to) const {
    float length = glm::length(to - from);
    // Samples lie at most half a cell apart, both ends included; with 0.2 m cells a line of 1 m is
    // looked at about every 0.1 m. The minimum of 1 keeps the division valid when both ends are
    // the same point.
    int samples = std::max(1, static_cast<int>(std::ceil(length / (0.5f * _settings.cell))));
    for (int i = 0; i <= samples; ++i)
        if (!Open(from + (to - from) * (static_cast<float>(i) / static_cast<float>(samples)))) return false;
    return true;
}

std::vector<glm::vec3> WalkGraph::Route(const glm::vec3& from,
                                        const std::function<bool(const glm::vec2&)>& goal) const {
    const float infinite = std::numeric_limits<float>::infinity();
    // Costs are counted in cells, not metres. In `previous`, -1 marks a cell where the route
    // begins, which ends the walk back below.
    std::vector<float> cost(_open.size(), infinite);
    std::vector<int> previous(_open.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    glm::vec2 start(from.x, from.z);
    int column = 0, row = 0;
    bool inside = CellOf(start, column, row);
    if (inside && _open[static_cast<std::size_t>(Index(column, row))]) {
        cost[static_cast<std::size_t>(Index(column, row))] = 0.0f;
        queue.push({0.0f, Index(column, row)});
    } else {
        // Out of the margin by the nearest open cells.
        for (int r = 0; r < _rows; ++r)
            for (int c = 0; c < _columns; ++c) {
                // Each open cell within the leaving distance becomes a possible beginning, charged
                // with its straight distance in cells (0.6 m at 0.2 m a cell costs 3). The search
                // thus weighs a near way out against one that lies closer to the goal. With no
                // such cell the queue stays empty and so does the route.
                float distance = glm::length(Centre(c, r) - start);
                if (distance <= kLeaveDistance && _open[static_cast<std::size_t>(Index(c, r))]) {
                    cost[static_cast<std::size_t>(Index(c, r))] = distance / _settings.cell;
                    queue.push({distance / _settings.cell, Index(c, r)});
                }
            }
    }
    int reached = -1;
    const float diagonal = std::sqrt(2.0f);
    while (!queue.empty()) {
        auto [at, index] = queue.top();
        queue.pop();
        // A cell is queued again whenever a cheaper way to it turns up; the dearer entries left
        // behind are dropped here.
        if (at > cost[static_cast<std::size_t>(index)]) continue;
        int c = index % _columns, r = index / _columns;
        // Asked when a cell leaves the queue, not when it enters: cells leave in order of cost, so
        // the first one accepted is the cheapest to reach.
        if (goal(Centre(c, r))) {
            reached = index;
            break;
        }
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if (dr == 0 && dc == 0) continue;
                int nc = c + dc, nr = r + dr;
                if (nc < 0 || nr < 0 || nc >= _columns || nr >= _rows) continue;
                if (!_open[static_cast<std::size_t>(Index(nc, nr))]) continue;
                // No squeezing between two closed cells across a corner.
                if (dr != 0 && dc != 0 &&
                    (!_open[static_cast<std::size_t>(Index(c + dc, r))] ||
                     !_open[static_cast<std::size_t>(Index(c, r + dr))]))
                    continue;
                float next = at + (dr != 0 && dc != 0 ? diagonal : 1.0f);
                std::size_t slot = static_cast<std::size_t>(Index(nc, nr));
                if (next < cost[slot]) {
                    cost[slot] = next;
                    previous[slot] = index;
                    queue.push({next, Index(nc, nr)});
                }
            }
    }
    if (reached < 0) return {};
    std::vector<glm::vec2> cells;
    for (int index = reached; index >= 0; index = previous[static_cast<std::size_t>(index)])
        cells.push_back(Centre(index % _columns, index / _columns));
    std::reverse(cells.begin(), cells.end());
    // Straight on as long as the way is clear: only the turns are kept.
    std::vector<glm::vec3> route;
    // `at` is the index of the cell the route has come to, -1 while it is still at the real start.
    // From a closed start Clear would fail on its first sample, so the first cell is taken as a
    // turn without asking.
    glm::vec2 here = start;
    int at = -1;
    if (!Open(start)) {
        here = cells.front();
        route.push_back({here.x, from.y, here.y});
        at = 0;
    }
    const int last = static_cast<int>(cells.size()) - 1;
    while (at < last) {
        int next = at + 1;
        // Stretches the leg cell by cell and stops at the first one that can't be reached in a
        // straight line. The cell right after `at` is taken unasked, so every round moves on and
        // the last cell always ends the route.
        while (next < last && Clear(here, cells[static_cast<std::size_t>(next + 1)]))
            ++next;
        here = cells[static_cast<std::size_t>(next)];
        route.push_back({here.x, from.y, here.y});
        at = next;
    }
    return route;
}

}  // namespace Orchardly::Autoplay
