/*
 * Splits outlines into convex pieces of at most kMaxPolygonVertices corners. DecomposeConvex runs
 * the whole chain: weld, drop collinear points, turn counter-clockwise, triangulate, merge
 * triangles, clean up each piece. The order matters, since the ear test and the merge both read a
 * positive Cross as a convex corner, which holds only for counter-clockwise input. Between
 * triangulation and clean-up, pieces are lists of indices into one vertex list, so shared edges
 * are matched exactly and not by comparing coordinates.
 */
#include "engine/physics/PathGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::path {

namespace {

// Twice the signed area of the triangle o, a, b: positive when it turns counter-clockwise, zero
// when the points are in line. For (0,0), (1,0), (0,1) it is 1.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool TooClose(glm::vec2 a, glm::vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // A hair more than the weld distance: the physics engine asserts on squared distances computed its own
    // way.
    return dx * dx + dy * dy <= kWeldDistance * kWeldDistance * 1.01f;
}

bool Finite(glm::vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

/// Whether p lies inside or on the triangle abc (counter-clockwise).
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

/// Ear clipping over indices of a counter-clockwise outline without collinear points.
std::vector<std::vector<int>> Triangulate(const std::vector<glm::vec2>& v) {
    std::vector<int> ring(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> triangles;
    // Each pass cuts one corner off the ring, so n vertices end as n - 2 triangles: five give two
    // clipped ears plus the last three corners.
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b),
                       uc = static_cast<std::size_t>(c);
            if (Cross(v[ua], v[ub], v[uc]) <= 0.0f) continue;  // reflex
            bool empty = true;
            for (int k : ring) {
                // Corners are skipped by index, not by position. Another vertex lying exactly on
                // a, b or c therefore counts as inside and blocks the ear, which is how a
                // self-touching outline can run out of ears.
                if (k == a || k == b || k == c) continue;
                if (InTriangle(v[static_cast<std::size_t>(k)], v[ua], v[ub], v[uc])) {
                    empty = false;
                    break;
                }
            }
            if (empty) ear = i;
        }
        // A self-touching outline can leave no ear: clip the most convex corner so that the loop ends.
        if (ear == n) {
            float best = -INFINITY;
            for (std::size_t i = 0; i < n; ++i) {
                const float c = Cross(v[static_cast<std::size_t>(ring[(i + n - 1) % n])],
                                      v[static_cast<std::size_t>(ring[i])],
                                      v[static_cast<std::size_t>(ring[(i + 1) % n])]);
                if (c > best) {
                    best = c;
                    ear = i;
                }
            }
        }
        triangles.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    triangles.push_back(ring);
    return triangles;
}

bool Convex(const std::vector<int>& poly, const std::vector<glm::vec2>& v) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The small negative bound lets corners through that are straight but for rounding.
        if (Cross(v[static_cast<std::size_t>(poly[i])], v[static_cast<std::size_t>(poly[(i + 1) % n])],
                  v[static_cast<std::size_t>(poly[(i + 2) % n])]) < -1e-7f) {
            return false;
        }
    }
    return true;
}

/// Joins p and q across their shared edge when the result is convex and small enough.
bool TryMerge(std::vector<int>& p, const std::vector<int>& q, const std::vector<glm::vec2>& v) {
    const std::size_t np = p.size(), nq = q.size();
    // The two ends of the shared edge are counted in both pieces, hence the minus 2: two triangles
    // make a quad, 3 + 3 - 2 = 4.
    if (static_cast<int>(np + nq) - 2 > kMaxPolygonVertices) return false;
    for (std::size_t i = 0; i < np; ++i) {
        const int from = p[i], to = p[(i + 1) % np];
        for (std::size_t j = 0; j < nq; ++j) {
            // Both pieces run counter-clockwise, so they pass along their shared edge in opposite
            // directions.
            if (q[j] != to || q[(j + 1) % nq] != from) continue;
            // p walked from its edge's end round to its start, then q's other vertices.
            std::vector<int> merged;
            // With p = {0, 1, 2} and q = {0, 2, 3} the shared edge is 2 to 0 in p: p gives 0, 1,
            // 2, then q adds 3, making {0, 1, 2, 3}. p itself is replaced only on success.
            for (std::size_t k = 0; k < np; ++k) merged.push_back(p[(i + 1 + k) % np]);
            for (std::size_t k = 2; k < nq; ++k) merged.push_back(q[(j + k) % nq]);
            if (!Convex(merged, v)) return false;
            p = std::move(merged);
            return true;
        }
    }
    return false;
}

}  // namespace

// Shoelace sum, positive for counter-clockwise outlines: the unit square gives 1. It is summed in
// double because the products of large coordinates nearly cancel.
float SignedArea(const std::vector<glm::vec2>& outline) {
    double twice = 0.0;
    for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        twice += static_cast<double>(a.x) * static_cast<double>(b.y) -
                 static_cast<double>(b.x) * static_cast<double>(a.y);
    }
    return static_cast<float>(twice * 0.5);
}

std::vector<glm::vec2> Weld(const std::vector<glm::vec2>& points, bool closed) {
    std::vector<glm::vec2> out;
    out.reserve(points.size());
    for (glm::vec2 p : points) {
        if (!Finite(p)) continue;
        // Compared with the last point kept, not the last one read, so a run of tiny steps cannot
        // creep along unnoticed: points are dropped until one is far enough away.
        if (!out.empty() && TooClose(out.back(), p)) continue;
        out.push_back(p);
    }
    while (closed && out.size() > 1 && TooClose(out.back(), out.front())) out.pop_back();
    return out;
}

std::vector<glm::vec2> RemoveCollinear(const std::vector<glm::vec2>& outline, float tolerance) {
    std::vector<glm::vec2> v = outline;
    bool removed = true;
    // Removing a point gives its neighbours new lines to be measured against, so sweeps repeat
    // until one removes nothing. Three points are always left alone, even when they are in line.
    while (removed && v.size() > 3) {
        removed = false;
        for (std::size_t i = 0; i < v.size() && v.size() > 3; ++i) {
            const std::size_t n = v.size();
            const glm::vec2 a = v[(i + n - 1) % n], b = v[i], c = v[(i + 1) % n];
            // Zero when a and c coincide: b is then the tip of a spike with no width and is
            // removed, without dividing by zero.
            const float len = glm::length(c - a);
            // Distance of b from the line through a and c.
            if (len > 0.0f && std::fabs(Cross(a, c, b)) / len > tolerance) continue;
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return v;
}

std::vector<std::vector<glm::vec2>> DecomposeConvex(const std::vector<glm::vec2>& outline) {
    std::vector<glm::vec2> v = RemoveCollinear(Weld(outline, true));
    if (v.size() < 3) return {};
    const float area = SignedArea(v);
    // An outline with almost no area has no usable winding or inside, so it yields no pieces.
    if (std::fabs(area) < 1e-6f) return {};
    if (area < 0.0f) std::reverse(v.begin(), v.end());

    std::vector<std::vector<int>> pieces = Triangulate(v);
    // Hertel–Mehlhorn style: merge neighbours across shared edges while the union stays convex.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                if (TryMerge(pieces[i], pieces[j], v)) {
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    // The next piece has moved into slot j, so it is looked at again. j is at
                    // least 1 here and cannot wrap below zero.
                    --j;
                }
            }
        }
    }
    std::vector<std::vector<glm::vec2>> out;
    for (const auto& piece : pieces) {
        std::vector<glm::vec2> pts;
        for (int k : piece) pts.push_back(v[static_cast<std::size_t>(k)]);
        // Merging can leave corners that are straight within Convex's tolerance. They go here, and
        // slivers are dropped below, so the result may be empty even for an outline that passed
        // the area check.
        pts = RemoveCollinear(pts, 1e-6f);
        if (pts.size() >= 3 && SignedArea(pts) > 1e-6f) out.push_back(std::move(pts));
    }
    return out;
}

}  // namespace engine::path
