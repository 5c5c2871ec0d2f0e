// ProcessMemory: the process's heap and resident set, and the game's own memory by kind, sampled over a run.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/MemoryLedger.h"

namespace Tarvo::Bench {

inline constexpr double kMegabyte = 1024.0 * 1024.0;

/// Bytes glibc has handed out and not had back, mmap'd blocks included (the GL driver's allocations too).
inline double HeapMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / kMegabyte;
}

/// A field of /proc/self/status, in MB ("VmHWM:" the peak resident set, "VmRSS:" the current one).
inline double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::atof(line.c_str() + field.size()) / 1024.0;
    }
    return 0.0;
}

/// Starts the peak resident set again from the current one, so one process can measure several runs.
inline void ResetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

/// The highest heap and the highest count of each kind of the ledger, sampled as often as the caller likes.
class MemoryPeaks {
public:
    void Sample() {
        heap_ = std::max(heap_, HeapMegabytes());
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            kinds_[k] = std::max(kinds_[k], static_cast<double>(engine::MemoryLedger::Bytes(Kind(k))) / kMegabyte);
        }
    }
    double heap() const { return heap_; }
    /// One counter per kind ("gpu_textures_MB"...), the peak heap less `heapBase`, and the peak resident set.
    void Report(benchmark::State& state, double heapBase) {
        Sample();
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            std::string name(engine::MemoryLedger::Name(Kind(k)));
            std::replace(name.begin(), name.end(), ' ', '_');
            state.counters[name + "_MB"] = kinds_[k];
        }
        state.counters["heap_peak_MB"] = heap_ - heapBase;
        state.counters["rss_peak_MB"] = StatusMegabytes("VmHWM:");
    }

private:
    static engine::MemoryKind Kind(std::size_t k) { return static_cast<engine::MemoryKind>(k); }

    double heap_ = 0.0;
    std::array<double, static_cast<std::size_t>(engine::MemoryKind::Count)> kinds_{};
};

}  // namespace Tarvo::Bench
