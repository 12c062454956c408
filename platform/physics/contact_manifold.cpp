/*
 * Finds where two world shapes touch or nearly touch and reduces the result to a small set of
 * contact points. Collide puts the pair in type order, Dispatch picks the routine for the two
 * types, that routine fills a Candidates buffer, and Reduce copies the points worth keeping into
 * the manifold. Separation is negative where the shapes penetrate; the margin lets shapes that are
 * still slightly apart report points with a positive separation. Each point carries an id naming
 * the feature that made it, such as a capsule end or a box corner. Nothing is kept between calls.
 */
#include "platform/physics/contact_manifold.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/physics/world_shape.hpp"

namespace Platform {
namespace {

// The segment code compares it with squared lengths, so a segment shorter than about 0.0003 counts
// as a point. SphereSphere compares it with a plain distance, and the parallel test uses it as a
// relative factor.
constexpr float kEpsilon = 1.0e-7f;

/// Points found before the manifold keeps the best four.
struct Candidates {
    // The fullest cases are the eight corners of a box near a plane and a box face clipped to
    // eight corners, so sixteen leaves room. Add drops points beyond that instead of writing past
    // the array.
    static constexpr int kCapacity = 16;
    ContactPoint points[kCapacity];
    int count = 0;

    void Add(const glm::vec3& normal, const glm::vec3& pointA, const glm::vec3& pointB, float separation,
             std::uint32_t id) {
        if (count == kCapacity) return;
        points[count++] = ContactPoint{normal, pointA, pointB, separation, id};
    }
    /// True when a point lies within `distance` of one already found.
    bool Near(const glm::vec3& pointB, float distance) const {
        for (int i = 0; i < count; ++i) {
            glm::vec3 d = points[i].pointB - pointB;
            if (glm::dot(d, d) <= distance * distance) return true;
        }
        return false;
    }
};

// Returns the parameter along a-b, not the point: 0 at a, 1 at b. A segment with almost no length
// gives 0, which avoids dividing by zero.
float ClosestOnSegment(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 ab = b - a;
    float length2 = glm::dot(ab, ab);
    if (length2 <= kEpsilon) return 0.0f;
    return std::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f);
}

/// Parameters s, t of the closest points of segments p1-q1 and p2-q2.
void ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                           float& s, float& t) {
    // Minimises the distance between p1 + s * d1 and p2 + t * d2. The degenerate cases come first
    // because the general formula divides by both squared lengths.
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    if (a <= kEpsilon && e <= kEpsilon) {
        s = t = 0.0f;
        return;
    }
    if (a <= kEpsilon) {
        s = 0.0f;
        t = std::clamp(f / e, 0.0f, 1.0f);
        return;
    }
    float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
        return;
    }
    float b = glm::dot(d1, d2);
    float denominator = a * e - b * b;
    // The denominator equals a * e * sin² of the angle between the segments, so comparing it with
    // a multiple of a * e tests for parallel lines whatever their lengths. Parallel segments have
    // no single closest pair; s = 0 is as good a start as any, and t follows from it.
    s = denominator > kEpsilon * a * e ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
    t = (b * s + f) / e;
    // When t leaves the second segment it is held at that end, and s must then be found again as
    // the closest point to that end. Clamping t alone would leave s matched to a point that isn't
    // on the segment.
    if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
}

// Every routine below writes points for the pair in its own order (A, B); the normal runs A to B.

void SphereSphere(const glm::vec3& ca, float ra, const glm::vec3& cb, float rb, float margin,
                  std::uint32_t id, Candidates& out) {
    glm::vec3 d = cb - ca;
    float distance = glm::length(d);
    // Two spheres of radius 1 with centres 1.5 apart give 1.5 - 1 - 1 = -0.5, half a unit of
    // penetration.
    float separation = distance - ra - rb;
    if (separation > margin) return;
    // Coincident centres have no direction between them, so world up stands in and the normal
    // stays unit length.
    glm::vec3 normal = distance > kEpsilon ? d / distance : glm::vec3(0.0f, 1.0f, 0.0f);
    out.Add(normal, ca + normal * ra, cb - normal * rb, separation, id);
}

void SpherePlane(const glm::vec3& c, float r, const WorldShape& plane, float margin, std::uint32_t id,
                 Candidates& out) {
    // The height is signed, so a centre below the plane counts as deeper, not as out on the far
    // side: height -0.5 with radius 0.5 gives separation -1. The sphere is A here, which is why
    // the normal added is the plane's reversed.
    float height = glm::dot(plane.normal, c - plane.center);
    float separation = height - r;
    if (separation > margin) return;
    out.Add(-plane.normal, c - plane.normal * r, c - plane.normal * height, separation, id);
}

void SphereBox(const glm::vec3& c, float r, const WorldShape& box, float margin, std::uint32_t id,
               Candidates& out) {
    // The box axes are orthonormal, so the transpose is the inverse rotation. In box space the
    // closest point of the box is a plain clamp to the half extents.
    glm::vec3 local = glm::transpose(box.axes) * (c - box.center);
    const glm::vec3& h = box.halfExtents;
    glm::vec3 clamped = glm::clamp(local, -h, h);
    glm::vec3 diff = local - clamped;
    float distance2 = glm::dot(diff, diff);
    // A centre inside the box or on its surface clamps to itself and leaves no direction to
    // normalise, so that case falls through to the face search below.
    if (distance2 > 1.0e-12f) {
        float distance = std::sqrt(distance2);
        float separation = distance - r;
        if (separation > margin) return;
        glm::vec3 outward = box.axes * (diff / distance);  // from the box towards the centre
        out.Add(-outward, c - outward * r, box.center + box.axes * clamped, separation, id);
        return;
    }
    // The centre is inside: leave through the nearest face.
    int axis = 0;
    // With half extents of 1, radius 0.5 and a local centre of (0.8, 0, 0), the depth to the x
    // face is 0.2, the smallest of the three, and the separation becomes -0.2 - 0.5 = -0.7. Equal
    // depths keep the lower axis.
    float depth = h.x - std::fabs(local.x);
    for (int i = 1; i < 3; ++i) {
        float d = h[i] - std::fabs(local[i]);
        if (d < depth) {
            depth = d;
            axis = i;
        }
    }
    float side = local[axis] >= 0.0f ? 1.0f : -1.0f;
    glm::vec3 outward = box.axes[axis] * side;
    glm::vec3 onFace = local;
    onFace[axis] = side * h[axis];
    out.Add(-outward, c - outward * r, box.center + box.axes * onFace, -depth - r, id);
}

void CapsuleCapsule(const WorldShape& a, const WorldShape& b, float margin, Candidates& out) {
    float s = 0.0f, t = 0.0f;
    ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, s, t);
    // The closest pair of core points turns the capsules into two spheres. It is added first,
    // under id 0, so the ends tested below are dropped where they would repeat it.
    SphereSphere(a.p0 + (a.p1 - a.p0) * s, a.radius, b.p0 + (b.p1 - b.p0) * t, b.radius, margin, 0, out);
    // Nearly parallel capsules rest on the ends of their overlap.
    float apart = 1.0e-3f + 0.1f * std::min(a.radius, b.radius);
    // Tests one end of a core against the closest point of the other core. The ends of A and of B
    // need separate branches so that A's sphere is passed first in both, which keeps the normal
    // running from A to B. Ids 1 to 4 name the end.
    auto end = [&](const glm::vec3& point, bool ofA, std::uint32_t id) {
        Candidates one;
        if (ofA) {
            glm::vec3 q = b.p0 + (b.p1 - b.p0) * ClosestOnSegment(point, b.p0, b.p1);
            SphereSphere(point, a.radius, q, b.radius, margin, id, one);
        } else {
            glm::vec3 q = a.p0 + (a.p1 - a.p0) * ClosestOnSegment(point, a.p0, a.p1);
            SphereSphere(q, a.radius, point, b.radius, margin, id, one);
        }
        // The end goes into a buffer of its own first, because whether it is too near a found
        // point is known only once its contact point has been worked out.
        if (one.count == 1 && !out.Near(one.points[0].pointB, apart)) {
            const ContactPoint& p = one.points[0];
            out.Add(p.normal, p.pointA, p.pointB, p.separation, p.id);
        }
    };
    end(a.p0, true, 1);
    end(a.p1, true, 2);
    end(b.p0, false, 3);
    end(b.p1, false, 4);
}

float SquaredDistanceToBox(const glm::vec3& local, const glm::vec3& h) {
    glm::vec3 d = local - glm::clamp(local, -h, h);
    return glm::dot(d, d);
}

void CapsuleBox(const WorldShape& capsule, const WorldShape& box, float margin, Candidates& out) {
    glm::mat3 toLocal = glm::transpose(box.axes);
    glm::vec3 l0 = toLocal * (capsule.p0 - box.center);
    glm::vec3 l1 = toLocal * (capsule.p1 - box.center);
    const glm::vec3& h = box.halfExtents;
    // The squared distance of the core to the box is convex along the segment: golden-section search.
    auto f = [&](float t) { return SquaredDistanceToBox(l0 + (l1 - l0) * t, h); };
    float lo = 0.0f, hi = 1.0f;
    constexpr float kGolden = 0.618034f;
    // Each round keeps about 0.618 of the interval and reuses one of the two inner samples, so it
    // costs one new evaluation. Forty rounds shrink the interval to about 4e-9 of the segment,
    // finer than a float resolves near 1.
    float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 40; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = f(x2);
        }
    }
    float best = (lo + hi) * 0.5f, bestValue = f(best);
    // The search only closes in on the ends, so they are tried exactly. On a tie the start of the
    // core replaces the value found, but the far end must be strictly closer.
    if (float v = f(0.0f); v <= bestValue) best = 0.0f, bestValue = v;
    if (float v = f(1.0f); v < bestValue) best = 1.0f, bestValue = v;

    if (bestValue > 1.0e-12f) {
        SphereBox(capsule.p0 + (capsule.p1 - capsule.p0) * best, capsule.radius, box, margin, 0, out);
        float apart = 1.0e-3f + 0.1f * capsule.radius;
        // A capsule lying on a face needs support at both ends, or it would rock about the single
        // closest point. An end close to a point already found is left out.
        for (int end = 0; end < 2; ++end) {
            Candidates one;
            SphereBox(end == 0 ? capsule.p0 : capsule.p1, capsule.radius, box, margin, 1u + end, one);
            if (one.count == 1 && !out.Near(one.points[0].pointB, apart)) {
                const ContactPoint& p = one.points[0];
                out.Add(p.normal, p.pointA, p.pointB, p.separation, p.id);
            }
        }
        return;
    }
    // The core itself enters the box: push the whole segment out through the cheapest face.
    int axis = 0;
    float side = 1.0f, push = 0.0f;
    bool first = true;
    for (int i = 0; i < 3; ++i) {
        for (float s : {1.0f, -1.0f}) {
            // Distance the core must travel along this face's outward direction until its deeper
            // end clears the face by the radius. With h = 1, radius 0.5 and ends at 0.8 and 2.8 on
            // the axis, the positive side needs 1.5 - 0.8 = 0.7 and the negative side 1.5 + 2.8 =
            // 4.3.
            float needed = h[i] + capsule.radius - std::min(s * l0[i], s * l1[i]);
            if (first || needed < push) {
                first = false;
                push = needed;
                axis = i;
                side = s;
            }
        }
    }
    glm::vec3 outward = box.axes[axis] * side;
    const glm::vec3 ends[2] = {l0, l1};
    const glm::vec3 worldEnds[2] = {capsule.p0, capsule.p1};
    for (int end = 0; end < 2; ++end) {
        // Each end is measured against the one chosen face, so both points share a normal. In the
        // example above the ends get -0.7 and 1.3, and the second is skipped unless the margin
        // reaches that far.
        float separation = side * ends[end][axis] - h[axis] - capsule.radius;
        if (separation > margin) continue;
        glm::vec3 onFace = glm::clamp(ends[end], -h, h);
        onFace[axis] = side * h[axis];
        out.Add(-outward, worldEnds[end] - outward * capsule.radius, box.center + box.axes * onFace,
                separation, 1u + end);
    }
}

// Bits 0, 1 and 2 of the index choose the positive side on x, y and z, so index 5 is the corner
// (+x, -y, +z).
glm::vec3 BoxVertex(const WorldShape& box, int index) {
    glm::vec3 local((index & 1) ? box.halfExtents.x : -box.halfExtents.x,
                    (index & 2) ? box.halfExtents.y : -box.halfExtents.y,
                    (index & 4) ? box.halfExtents.z : -box.halfExtents.z);
    return box.center + box.axes * local;
}

void BoxPlane(const WorldShape& box, const WorldShape& plane, float margin, Candidates& out) {
    // A box lying flat can bring four corners within the margin, and a deeply sunk one all eight;
    // Reduce trims them. The corner index serves as the id, so it stays with the same corner as
    // the box moves.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 v = BoxVertex(box, i);
        float separation = glm::dot(plane.normal, v - plane.center);
        if (separation > margin) continue;
        out.Add(-plane.normal, v, v - plane.normal * separation, separation, static_cast<std::uint32_t>(i));
    }
}

// A corner of the polygon being clipped, with an id that travels with it so that the final contact
// can be told apart from its neighbours.
struct ClipVertex {
    glm::vec3 point;
    std::uint32_t id;
};

/// Keeps the part of a polygon where dot(normal, x) <= offset (Sutherland–Hodgman).
int ClipPolygon(const ClipVertex* in, int count, const glm::vec3& normal, float offset, std::uint32_t plane,
                ClipVertex* out) {
    // `in` and `out` must be different arrays, since input corners are still read after output is
    // written. A convex polygon gains at most one corner per clip, and an empty one stays empty.
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % count];
        float da = glm::dot(normal, a.point) - offset;
        float db = glm::dot(normal, b.point) - offset;
        if (da <= 0.0f) out[written++] = a;
        if ((da <= 0.0f) != (db <= 0.0f)) {
            // The ends lie on different sides, so da - db can't be zero. With da = -1 and db = 3,
            // t = 0.25, a quarter of the way from a to b. The new id mixes both corner ids and the
            // plane number, kept to the low byte so that FaceContact can put its base above it.
            float t = da / (da - db);
            out[written++] =
                ClipVertex{a.point + (b.point - a.point) * t, (a.id * 31u + b.id * 7u + plane) & 0xFFu};
        }
    }
    return written;
}

/// Contacts of the incident box against one face of the reference box. `normal` leaves the
/// reference face; `flip` says the reference is the pair's B.
void FaceContact(const WorldShape& reference, const WorldShape& incident, int axis, const glm::vec3& normal,
                 float margin, bool flip, std::uint32_t base, Candidates& out) {
    glm::vec3 faceCenter = reference.center + normal * reference.halfExtents[axis];
    // The incident face is the one most opposed to the normal.
    int incidentAxis = 0;
    float most = -1.0f;
    for (int j = 0; j < 3; ++j) {
        float d = std::fabs(glm::dot(incident.axes[j], normal));
        // The small bias makes nearly equal axes resolve to the lower index, so rounding doesn't
        // decide which face is used.
        if (d > most + 1.0e-6f) {
            most = d;
            incidentAxis = j;
        }
    }
    float facing = glm::dot(incident.axes[incidentAxis], normal) > 0.0f ? -1.0f : 1.0f;
    glm::vec3 incidentCenter =
        incident.center + incident.axes[incidentAxis] * (facing * incident.halfExtents[incidentAxis]);
    int u = (incidentAxis + 1) % 3, v = (incidentAxis + 2) % 3;
    glm::vec3 du = incident.axes[u] * incident.halfExtents[u];
    glm::vec3 dv = incident.axes[v] * incident.halfExtents[v];
    // The corners go round the face in order, as ClipPolygon treats neighbours in the array as
    // joined by an edge. Four corners and four clips give at most eight, within the sixteen
    // provided.
    ClipVertex polygon[16] = {{incidentCenter + du + dv, 0},
                              {incidentCenter - du + dv, 1},
                              {incidentCenter - du - dv, 2},
                              {incidentCenter + du - dv, 3}};
    ClipVertex scratch[16];
    int count = 4;
    std::uint32_t plane = 4;
    for (int k = 0; k < 3; ++k) {
        if (k == axis) continue;
        glm::vec3 side = reference.axes[k];
        float centre = glm::dot(side, reference.center);
        float extent = reference.halfExtents[k];
        // Each pair of clips keeps the slab between two opposite sides of the reference face:
        // centre 5 and extent 1 give x <= 6, then -x <= -4, which is x >= 4. The second clip
        // writes back to `polygon`, so the result is there after each axis.
        count = ClipPolygon(polygon, count, side, centre + extent, plane++, scratch);
        count = ClipPolygon(scratch, count, -side, -centre + extent, plane++, polygon);
        if (count == 0) return;
    }
    for (int i = 0; i < count; ++i) {
        const glm::vec3& p = polygon[i].point;
        float separation = glm::dot(normal, p - faceCenter);
        if (separation > margin) continue;
        glm::vec3 onReference = p - normal * separation;
        std::uint32_t id = base | polygon[i].id;
        // With `flip` the incident box is the pair's A, so the clipped point becomes pointA and
        // the normal is reversed to run from A to B.
        if (flip)
            out.Add(-normal, p, onReference, separation, id);
        else
            out.Add(normal, onReference, p, separation, id);
    }
}

void BoxBox(const WorldShape& a, const WorldShape& b, float margin, Candidates& out) {
    // Separating axis test over the three face axes of each box and the cross products of their
    // edges. A gap wider than the margin on one axis ends the test. Otherwise the axis with the
    // largest separation, meaning the least penetration, decides the contact: half extents of 1
    // and an offset of 1.5 along x give -0.5 on x and -2 on y and z.
    glm::vec3 t = b.center - a.center;
    float absC[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            absC[i][j] = std::fabs(glm::dot(a.axes[i], b.axes[j])) + 1.0e-6f;

    float bestA = 0.0f, bestB = 0.0f;
    int axisA = -1, axisB = -1;
    for (int i = 0; i < 3; ++i) {
        float reach =
            b.halfExtents.x * absC[i][0] + b.halfExtents.y * absC[i][1] + b.halfExtents.z * absC[i][2];
        float separation = std::fabs(glm::dot(t, a.axes[i])) - a.halfExtents[i] - reach;
        if (separation > margin) return;
        if (axisA < 0 || separation > bestA) bestA = separation, axisA = i;
    }
    for (int j = 0; j < 3; ++j) {
        float reach =
            a.halfExtents.x * absC[0][j] + a.halfExtents.y * absC[1][j] + a.halfExtents.z * absC[2][j];
        float separation = std::fabs(glm::dot(t, b.axes[j])) - b.halfExtents[j] - reach;
        if (separation > margin) return;
        if (axisB < 0 || separation > bestB) bestB = separation, axisB = j;
    }
    float bestEdge = 0.0f;
    int edgeA = -1, edgeB = -1;
    glm::vec3 edgeAxis(0.0f);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            glm::vec3 axis = glm::cross(a.axes[i], b.axes[j]);
            float length = glm::length(axis);
            if (length < 1.0e-4f) continue;  // parallel edges: the face axes cover them
            axis /= length;
            float reachA = 0.0f, reachB = 0.0f;
            for (int k = 0; k < 3; ++k) {
                reachA += a.halfExtents[k] * std::fabs(glm::dot(a.axes[k], axis));
                reachB += b.halfExtents[k] * std::fabs(glm::dot(b.axes[k], axis));
            }
            float separation = std::fabs(glm::dot(t, axis)) - reachA - reachB;
            if (separation > margin) return;
            if (edgeA < 0 || separation > bestEdge)
                bestEdge = separation, edgeA = i, edgeB = j, edgeAxis = axis;
        }
    }

    constexpr float kTolerance = 0.002f;
    // A's face is kept unless B's is better by more than the tolerance, so two nearly equal faces
    // don't trade places through rounding.
    bool useB = bestB > bestA + kTolerance;
    float bestFace = useB ? bestB : bestA;
    // An edge contact yields a single point while a face can yield several, so the edge must win
    // clearly. With bestFace = -0.1 it has to exceed -0.1 + 0.002 + 0.005 = -0.093.
    if (edgeA >= 0 && bestEdge > bestFace + kTolerance + 0.05f * std::fabs(bestFace)) {
        glm::vec3 n = glm::dot(t, edgeAxis) < 0.0f ? -edgeAxis : edgeAxis;
        // Starting from the centres, stepping along the two axes other than the edge's own reaches
        // the middle of the edge that faces the other box: along n for A, against it for B.
        glm::vec3 pa = a.center, pb = b.center;
        for (int k = 0; k < 3; ++k) {
            if (k != edgeA)
                pa += a.axes[k] * (glm::dot(a.axes[k], n) > 0.0f ? a.halfExtents[k] : -a.halfExtents[k]);
            if (k != edgeB)
                pb += b.axes[k] * (glm::dot(b.axes[k], n) > 0.0f ? -b.halfExtents[k] : b.halfExtents[k]);
        }
        glm::vec3 ea = a.axes[edgeA] * a.halfExtents[edgeA];
        glm::vec3 eb = b.axes[edgeB] * b.halfExtents[edgeB];
        float s = 0.0f, u = 0.0f;
        ClosestSegmentSegment(pa - ea, pa + ea, pb - eb, pb + eb, s, u);
        // s runs from 0 to 1 over the whole edge while ea is half of it, hence the factor of 2.
        glm::vec3 qa = pa - ea + ea * (2.0f * s);
        glm::vec3 qb = pb - eb + eb * (2.0f * u);
        // The ids start at 0x1000, above the face bases, which run from 0x100 to 0x600.
        out.Add(n, qa, qb, glm::dot(qb - qa, n), 0x1000u + static_cast<std::uint32_t>(edgeA * 3 + edgeB));
        return;
    }
    if (!useB) {
        glm::vec3 n = a.axes[axisA] * (glm::dot(t, a.axes[axisA]) < 0.0f ? -1.0f : 1.0f);
        FaceContact(a, b, axisA, n, margin, false, static_cast<std::uint32_t>(axisA + 1) << 8, out);
    } else {
        // The sign is the reverse of the one used for A, because this normal leaves B towards A;
        // FaceContact turns it round through `flip`.
        glm::vec3 n = b.axes[axisB] * (glm::dot(t, b.axes[axisB]) > 0.0f ? -1.0f : 1.0f);
        FaceContact(b, a, axisB, n, margin, true, static_cast<std::uint32_t>(axisB + 4) << 8, out);
    }
}

// Handles each mixed pair in one order only: sphere, capsule, box, plane. A pair passed the other
// way round produces no points, so callers must order it first, as Collide does. Two planes also
// give none.
void Dispatch(const WorldShape& a, const WorldShape& b, float margin, Candidates& out) {
    switch (a.type) {
        case ShapeType::Sphere:
            switch (b.type) {
                case ShapeType::Sphere:
                    SphereSphere(a.center, a.radius, b.center, b.radius, margin, 0, out);
                    return;
                case ShapeType::Capsule: {
                    // The point of the core nearest the sphere's centre stands for the whole
                    // capsule, which leaves a sphere against a sphere.
                    glm::vec3 q = b.p0 + (b.p1 - b.p0) * ClosestOnSegment(a.center, b.p0, b.p1);
                    SphereSphere(a.center, a.radius, q, b.radius, margin, 0, out);
                    return;
                }
                case ShapeType::Box:
                    SphereBox(a.center, a.radius, b, margin, 0, out);
                    return;
                case ShapeType::Plane:
                    SpherePlane(a.center, a.radius, b, margin, 0, out);
                    return;
            }
            return;
        case ShapeType::Capsule:
            switch (b.type) {
                case ShapeType::Capsule:
                    CapsuleCapsule(a, b, margin, out);
                    return;
                case ShapeType::Box:
                    CapsuleBox(a, b, margin, out);
                    return;
                case ShapeType::Plane:
                    // A plane is flat, so the ends of the core are enough. The second is skipped
                    // when the core has almost no length, where it would repeat the first.
                    SpherePlane(a.p0, a.radius, b, margin, 1, out);
                    if (glm::dot(a.p1 - a.p0, a.p1 - a.p0) > kEpsilon)
                        SpherePlane(a.p1, a.radius, b, margin, 2, out);
                    return;
                default:
                    return;
            }
        case ShapeType::Box:
            if (b.type == ShapeType::Box) BoxBox(a, b, margin, out);
            if (b.type == ShapeType::Plane) BoxPlane(a, b, margin, out);
            return;
        case ShapeType::Plane:
            return;
    }
}

// Squared length of the cross product, four times the square of the triangle's area. It serves
// only for comparison, so no root is taken.
float Area2(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    return glm::dot(n, n);
}

/// Keeps the deepest point and three more that span the widest area.
void Reduce(const Candidates& in, ContactManifold& out) {
    out.count = 0;
    if (in.count <= ContactManifold::kMaxPoints) {
        for (int i = 0; i < in.count; ++i)
            out.points[out.count++] = in.points[i];
        return;
    }
    int chosen[4] = {0, -1, -1, -1};
    // The deepest point must survive, as dropping it would understate the penetration that
    // MinSeparation reports. The second is the point farthest from it, giving the longest base for
    // the area.
    for (int i = 1; i < in.count; ++i)
        if (in.points[i].separation < in.points[chosen[0]].separation) chosen[0] = i;
    const glm::vec3& p0 = in.points[chosen[0]].pointB;
    float best = -1.0f;
    for (int i = 0; i < in.count; ++i) {
        glm::vec3 d = in.points[i].pointB - p0;
        if (float d2 = glm::dot(d, d); d2 > best) best = d2, chosen[1] = i;
    }
    const glm::vec3& p1 = in.points[chosen[1]].pointB;
    // Starting below zero lets a point be chosen even when all of them lie on one line and each
    // area is 0.
    best = -1.0f;
    for (int i = 0; i < in.count; ++i) {
        if (i == chosen[0] || i == chosen[1]) continue;
        if (float area = Area2(p0, p1, in.points[i].pointB); area > best) best = area, chosen[2] = i;
    }
    // The fourth lies on the other side of the first two from the third.
    const glm::vec3& p2 = in.points[chosen[2]].pointB;
    glm::vec3 planeNormal = glm::cross(p1 - p0, p2 - p0);
    // Lies in the contact plane at right angles to the line from p0 to p1, so the sign of a dot
    // product with it tells the side. For p0 = (0,0,0), p1 = (2,0,0) and p2 = (1,1,0) it is
    // (0,4,0); a point at (1,-1,0) gets side -4 and score 4.
    glm::vec3 across = glm::cross(planeNormal, p1 - p0);
    float sideOfThird = glm::dot(across, p2 - p0);
    best = -1.0f;
    for (int i = 0; i < in.count; ++i) {
        if (i == chosen[0] || i == chosen[1] || i == chosen[2]) continue;
        float side = glm::dot(across, in.points[i].pointB - p0);
        float score = sideOfThird >= 0.0f ? -side : side;
        if (chosen[3] < 0 || score > best) best = score, chosen[3] = i;
    }
    for (int index : chosen)
        if (index >= 0) out.points[out.count++] = in.points[index];
}

}  // namespace

float ContactManifold::MinSeparation() const {
    // An empty manifold also gives 0, the same as shapes that just touch, so callers need the
    // count to tell them apart.
    if (count == 0) return 0.0f;
    float least = points[0].separation;
    for (int i = 1; i < count; ++i)
        least = std::min(least, points[i].separation);
    return least;
}

bool Collide(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out) {
    Candidates candidates;
    // Only the types decide the swap, so two shapes of the same type keep the caller's order.
    bool swapped = a.type > b.type;
    if (swapped)
        Dispatch(b, a, margin, candidates);
    else
        Dispatch(a, b, margin, candidates);
    if (swapped) {
        // Dispatch saw the shapes in reverse, so the normal and both points are turned back before
        // the caller gets them. Ids and separations don't depend on the order and stay as they
        // are.
        for (int i = 0; i < candidates.count; ++i) {
            ContactPoint& p = candidates.points[i];
            p.normal = -p.normal;
            std::swap(p.pointA, p.pointB);
        }
    }
    Reduce(candidates, out);
    return out.count > 0;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    ContactManifold manifold;
    // Collide accepts a separation of exactly 0, so the second test rules out mere touching:
    // spheres of radius 1 with centres 2 apart don't overlap.
    return Collide(a, b, 0.0f, manifold) && manifold.MinSeparation() < 0.0f;
}

}  // namespace Platform
