// MemoryLedger: what the game holds in memory by kind (pixels, meshes, sounds, and what the GL driver keeps for us).
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>

namespace engine {

enum class MemoryKind {
    TexturePixels,  // textures' pixels in our memory
    MeshData,       // meshes' vertex lists and triangles in our memory
    AudioClips,     // decoded sound samples in our memory
    GpuTextures,    // textures handed to the GL driver
    GpuMeshes,      // vertex and index buffers handed to the GL driver
    ScreenTargets,  // the screen's target and render targets' depth (every sample counted)
    Count,
};

/// Process-wide totals, in bytes, kept by the owners themselves through an Entry each; a benchmark or a report
/// reads them. Counting costs an add per change, so it is always on.
class MemoryLedger {
public:
    static std::size_t Bytes(MemoryKind kind);
    /// Short lower-case name for reports: "texture pixels", "gpu textures"...
    static std::string_view Name(MemoryKind kind);

    /// One owner's share of a kind: Set replaces it, and the entry's end takes it back. A copy counts again (it
    /// is a second owner of as many bytes, until it is set otherwise).
    class Entry {
    public:
        explicit Entry(MemoryKind kind) : kind_(kind) {}
        Entry(const Entry& other) : kind_(other.kind_) { Set(other.bytes_); }
        Entry& operator=(const Entry& other);
        Entry(Entry&& other) noexcept : kind_(other.kind_), bytes_(other.bytes_) { other.bytes_ = 0; }
        Entry& operator=(Entry&& other) noexcept;
        ~Entry() { Set(0); }

        void Set(std::size_t bytes);
        std::size_t bytes() const { return bytes_; }

    private:
        MemoryKind kind_;
        std::size_t bytes_ = 0;
    };

private:
    static std::array<std::atomic<std::size_t>, static_cast<std::size_t>(MemoryKind::Count)>& Totals();
};

}  // namespace engine
