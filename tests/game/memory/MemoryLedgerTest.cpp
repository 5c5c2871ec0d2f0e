// The memory ledger: owners count what they hold while they hold it, so a report adds up to what is alive.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/core/MemoryLedger.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace {

using engine::MemoryKind;
using engine::MemoryLedger;

std::size_t Pixels() { return MemoryLedger::Bytes(MemoryKind::TexturePixels); }

engine::ImageRgba Filled(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 9)};
}

TEST(MemoryLedger, AnEntryCountsUntilItEndsAndACopyCountsAgainAMoveDoesNot) {
    const std::size_t before = MemoryLedger::Bytes(MemoryKind::AudioClips);
    {
        MemoryLedger::Entry a(MemoryKind::AudioClips);
        a.Set(100);
        a.Set(40);
        EXPECT_EQ(MemoryLedger::Bytes(MemoryKind::AudioClips), before + 40);
        MemoryLedger::Entry copy = a;
        EXPECT_EQ(MemoryLedger::Bytes(MemoryKind::AudioClips), before + 80);
        MemoryLedger::Entry moved = std::move(copy);
        EXPECT_EQ(MemoryLedger::Bytes(MemoryKind::AudioClips), before + 80);
        MemoryLedger::Entry other(MemoryKind::MeshData);
        other = a;  // takes a's kind and bytes, gives back its own
        EXPECT_EQ(MemoryLedger::Bytes(MemoryKind::AudioClips), before + 120);
    }
    EXPECT_EQ(MemoryLedger::Bytes(MemoryKind::AudioClips), before);
}

// A texture counts its pixels from the first; a deferred one only once drawn, and no longer once the driver holds
// them; replacing the pixels counts the new ones.
TEST(MemoryLedger, TexturesCountThePixelsTheyHold) {
    const std::size_t before = Pixels();
    {
        engine::Texture made(Filled(4, 4));
        EXPECT_EQ(Pixels(), before + 64);
        made.SetImage(Filled(2, 2));
        EXPECT_EQ(Pixels(), before + 16);

        auto deferred = engine::Texture::Deferred(8, 8, [] { return Filled(8, 8); });
        EXPECT_EQ(Pixels(), before + 16);
        EXPECT_EQ(deferred->image().pixels.size(), 256u);
        EXPECT_EQ(Pixels(), before + 16 + 256);
        deferred->Uploaded();
        EXPECT_EQ(Pixels(), before + 16);
    }
    EXPECT_EQ(Pixels(), before);
}

TEST(MemoryLedger, AMeshCountsItsListsAsTheyChange) {
    const std::size_t before = MemoryLedger::Bytes(MemoryKind::MeshData);
    {
        engine::Mesh mesh;
        mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh.SetTriangles({0, 1, 2});
        EXPECT_GE(MemoryLedger::Bytes(MemoryKind::MeshData), before + 3 * sizeof(glm::vec3) + 3 * sizeof(std::uint32_t));
        const std::size_t three = MemoryLedger::Bytes(MemoryKind::MeshData);
        mesh.SetColors(std::vector<glm::vec4>(3, glm::vec4(1.0f)));
        EXPECT_EQ(MemoryLedger::Bytes(MemoryKind::MeshData), three + 3 * sizeof(glm::vec4));
    }
    EXPECT_EQ(MemoryLedger::Bytes(MemoryKind::MeshData), before);
}

}  // namespace
