/*
 * Checks the rules Mesh keeps between its vertices, colours and per-sub-mesh triangle lists, and
 * the shape built by MeshFactory::Prism. Setters either accept a whole list or leave the old one
 * in place, and changing the vertices clears whatever no longer fits them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/MeshFactory.h"

namespace engine {
namespace {

// Returns the four corners of a unit square and no triangles, so indices 0 to 3 are valid and each
// test adds its own.
std::shared_ptr<Mesh> Triangle() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    return mesh;
}

TEST(Mesh, SubMeshesKeepTheirOwnTriangles) {
    auto mesh = Triangle();
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2}, 0));
    EXPECT_TRUE(mesh->SetTriangles({1, 3, 2}, 2));  // grows past an empty sub-mesh 1
    EXPECT_EQ(mesh->subMeshCount(), 3);
    EXPECT_TRUE(mesh->triangles(1).empty());
    EXPECT_EQ(mesh->triangles(2), (std::vector<std::uint32_t>{1, 3, 2}));
    EXPECT_EQ(mesh->triangleCount(), 2);
    mesh->SetSubMeshCount(1);
    EXPECT_EQ(mesh->triangleCount(), 1);
    // Asking for a sub-mesh that does not exist gives an empty list, not an error.
    EXPECT_TRUE(mesh->triangles(5).empty());
}

TEST(Mesh, RejectsBadTrianglesAndKeepsTheOldOnes) {
    auto mesh = Triangle();
    mesh->SetTriangles({0, 1, 2});
    LogCapture log;
    // Four vertices make 4 the first invalid index, so this catches an off-by-one in the range
    // check.
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 4}));     // out of range
    EXPECT_FALSE(mesh->SetTriangles({0, 1}));        // not whole triangles
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 2}, -1));
    EXPECT_EQ(log.Count("Mesh triangles rejected"), 3);
    EXPECT_EQ(mesh->triangles(0).size(), 3u);
}

TEST(Mesh, ShrinkingTheVerticesDropsTrianglesThatPointPastThem) {
    auto mesh = Triangle();
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({1, 3, 2}, 1);
    mesh->SetColors(std::vector<glm::vec4>(4, glm::vec4(1)));
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(mesh->triangles(0).size(), 3u);
    // Index 3 went away with the fourth vertex. The sub-mesh is emptied as a whole, while sub-mesh
    // 0 uses only 0 to 2 and stays.
    EXPECT_TRUE(mesh->triangles(1).empty());
    EXPECT_TRUE(mesh->colors().empty()) << "a colour list of the old length no longer fits";
}

TEST(Mesh, EveryChangeBumpsTheVersionSoTheGpuCopyIsRefreshed) {
    auto mesh = Triangle();
    unsigned v = mesh->version();
    mesh->SetTriangles({0, 1, 2});
    EXPECT_GT(mesh->version(), v);
    v = mesh->version();
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}});  // a tyre deforming
    EXPECT_GT(mesh->version(), v);
    // Bounds have to follow the new positions without a separate call.
    EXPECT_EQ(mesh->bounds().max, glm::vec3(2, 2, 0));
}

TEST(Mesh, PrismHasARimAndCapsWithOutwardFlatNormals) {
    auto prism = MeshFactory::Prism(6, 1.0f, 0.5f);
    ASSERT_EQ(prism->subMeshCount(), 2);
    EXPECT_EQ(prism->triangles(0).size() / 3, 12u);  // two per side
    EXPECT_EQ(prism->triangles(1).size() / 3, 12u);  // a fan of six on each cap
    const auto& p = prism->vertices();
    const auto& n = prism->normals();
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Drops z to measure the distance from the axis, skipping points on it such as a cap's
        // centre. For a shape around the origin, a positive dot product of normal and position
        // means the normal faces outward.
        if (glm::length(glm::vec2(p[i])) > 1e-4f) {
            EXPECT_GT(glm::dot(n[i], p[i]), 0.0f) << "vertex " << i;
        }
    }
}

}  // namespace
}  // namespace engine
