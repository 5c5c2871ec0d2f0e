/*
 * Keeps a running byte total per kind of memory. Each Entry remembers its own contribution, and
 * Set changes the shared atomic total by the difference, so the totals follow as entries are
 * resized, copied or moved.
 */
#include "engine/core/MemoryLedger.h"

namespace engine {

std::array<std::atomic<std::size_t>, static_cast<std::size_t>(MemoryKind::Count)>& MemoryLedger::Totals() {
    static std::array<std::atomic<std::size_t>, static_cast<std::size_t>(MemoryKind::Count)> totals{};
    return totals;
}

std::size_t MemoryLedger::Bytes(MemoryKind kind) {
    // Relaxed order suffices for a plain counter, but a reading does not order any other memory
    // between threads.
    return Totals()[static_cast<std::size_t>(kind)].load(std::memory_order_relaxed);
}

std::string_view MemoryLedger::Name(MemoryKind kind) {
    switch (kind) {
        case MemoryKind::TexturePixels: return "texture pixels";
        case MemoryKind::MeshData: return "mesh data";
        case MemoryKind::AudioClips: return "audio clips";
        case MemoryKind::GpuTextures: return "gpu textures";
        case MemoryKind::GpuMeshes: return "gpu meshes";
        case MemoryKind::ScreenTargets: return "screen targets";
        case MemoryKind::Count: break;
    }
    return "?";
}

MemoryLedger::Entry& MemoryLedger::Entry::operator=(const Entry& other) {
    if (this == &other) return *this;
    // The old bytes must leave the total of the old kind before kind_ changes. The copy then adds
    // its own bytes, so copied data counts twice.
    Set(0);
    kind_ = other.kind_;
    Set(other.bytes_);
    return *this;
}

MemoryLedger::Entry& MemoryLedger::Entry::operator=(Entry&& other) noexcept {
    if (this == &other) return *this;
    Set(0);
    kind_ = other.kind_;
    // Ownership of the count passes over without touching the total; zeroing the source keeps it
    // from being subtracted twice.
    bytes_ = other.bytes_;
    other.bytes_ = 0;
    return *this;
}

void MemoryLedger::Entry::Set(std::size_t bytes) {
    auto& total = Totals()[static_cast<std::size_t>(kind_)];
    // Sizes are unsigned, so the smaller is always taken from the larger: going from 100 to 60
    // subtracts 40.
    if (bytes >= bytes_) {
        total.fetch_add(bytes - bytes_, std::memory_order_relaxed);
    } else {
        total.fetch_sub(bytes_ - bytes, std::memory_order_relaxed);
    }
    bytes_ = bytes;
}

}  // namespace engine
