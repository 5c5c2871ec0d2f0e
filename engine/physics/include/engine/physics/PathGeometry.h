// Clean-up and convex decomposition of 2D outlines, done before points reach the physics engine.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine::path {

/// Closer than this (m), two points of a path are welded: the physics engine aborts on shorter edges.
inline constexpr float kWeldDistance = 0.005f;
/// Most vertices one convex piece may have.
inline constexpr int kMaxPolygonVertices = 8;

/// Area (m²) enclosed by a closed outline: positive when it winds counter-clockwise.
float SignedArea(const std::vector<glm::vec2>& outline);

/// Drops non-finite points and every point closer than kWeldDistance to the last kept one. With `closed`, the
/// last point is also welded to the first.
std::vector<glm::vec2> Weld(const std::vector<glm::vec2>& points, bool closed);

/// Removes points lying on the line through their neighbours (within `tolerance`, m) of a closed outline.
std::vector<glm::vec2> RemoveCollinear(const std::vector<glm::vec2>& outline, float tolerance = 1e-4f);

/// Splits a closed, simple outline (either winding) into convex, counter-clockwise pieces of at most
/// kMaxPolygonVertices vertices: ear clipping, then merging neighbouring pieces while they stay convex.
/// Welds and drops collinear points first; slivers too thin for the physics engine are dropped.
std::vector<std::vector<glm::vec2>> DecomposeConvex(const std::vector<glm::vec2>& outline);

}  // namespace engine::path
