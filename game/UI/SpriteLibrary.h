// SpriteLibrary: every sprite and icon of the game by name: generic icons, item icons, nation flags.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Core/ContentResult.h"
#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "engine/render/Sprite.h"

namespace Tarvo {

/// Process-wide, like the material library. The generic icons are there from the start; the content's sprites
/// are added at boot, names only: each sprite's texture exists from
/// then on (screens may hold it), and its picture is made on first use or ahead by MakePending, then kept.
/// Item icons are drawn from the items' own models by the IconStudio (a GL context is needed; headless the
/// pictures stay clear) and kept on disk, keyed by a hash of what they are made from, so a later launch loads
/// them instead of drawing them; generic icons are painted in code.
class SpriteLibrary {
public:
    /// Pixels a side of every icon.
    static constexpr int kIconSize = 160;

    /// Registers the generic icons, every item's `icon` and every nation flag, then checks that every sprite the
    /// configuration and the catalogue name resolves. The first problem is the result, "<file>: <entry>:
    /// <problem>"; the caller stops start-up on it.
    static ContentResult Fill(const GameConfig& config, const GameAssets& assets);
    static bool Has(std::string_view name);
    /// The sprite; its picture is made when first drawn or read (a screen built hidden costs nothing). An unknown
    /// name logs "Unknown sprite: <name>" and gives a sprite without texture.
    static engine::Sprite Get(std::string_view name);
    /// Makes pictures not made yet, one after the other, until `budget` has passed; the number still to make.
    /// When none is left, kept copies that no picture of this content is made from are removed.
    static std::size_t MakePending(std::chrono::microseconds budget);
    static std::size_t pendingCount();
    /// Every registered name, in the order registered.
    static std::vector<std::string> Names();
    /// Where drawn item icons are kept; empty keeps none. The data folder's "icons" unless set.
    static void SetCacheFolder(std::filesystem::path folder);
    /// Back to the generic icons alone.
    static void Clear();
};

}  // namespace Tarvo
