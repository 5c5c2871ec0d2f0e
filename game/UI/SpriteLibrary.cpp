/*
 * Keeps a process-wide table from sprite name to texture, and fills each texture only when its
 * picture is needed. Fill registers names and recipes and reports the first bad reference; Get
 * hands out the shared texture at once. The picture comes later, either from the texture's own
 * deferred callback or ahead of time from MakePending, and both go through MakePicture, which
 * paints generic icons and loads or draws the rest. The names of the copies in use gather along
 * the way, and once nothing is pending the others are removed from the folder.
 */
#include "UI/SpriteLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <system_error>

#include "Core/ContentLoader.h"
#include "Opponents/FakeId.h"
#include "UI/IconPainter.h"
#include "UI/IconStudio.h"
#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace Tarvo {

namespace {

struct Entry {
    std::string name;
    /// Set for item icons and flags; generic icons are painted from their name.
    std::optional<IconRecipe> recipe;
    /// Who named it first, for messages: "cars[0] (Jeep)".
    std::string owner;
    // Shared with the sprites given out by Get, so a screen's texture outlives a Clear of the
    // table.
    std::shared_ptr<engine::Texture> texture;
    // Means that a picture was attempted, not that it succeeded; it keeps MakePending from trying
    // the same entry again.
    bool made = false;
};

engine::ImageRgba PictureOf(std::string_view name);

/// Clear until made, so a screen can hold the texture from the start; made when first drawn or read, unless
/// MakePending made it ahead.
std::shared_ptr<engine::Texture> Placeholder(std::string name) {
    // Captures the name rather than a pointer to the entry, because the vector moves its entries
    // as it grows and Reset discards them. PictureOf looks the name up again when the callback
    // runs.
    return engine::Texture::Deferred(1, 1, [name = std::move(name)] { return PictureOf(name); },
                                     engine::TextureFilter::Linear, engine::TextureWrap::Clamp);
}

struct Library {
    std::vector<Entry> entries;
    std::optional<std::filesystem::path> cacheFolder;  // unset: the data folder's
    /// Kept copies the pictures of this content are made from; once all are made, any other copy is stale.
    std::set<std::string, std::less<>> keptNames;
    bool pruned = false;

    /// The generic icons are known from the start, content or not (the sandbox's screens show them too).
    void Reset() {
        // Runs inside the initializer of the static in L(), so nothing called from here may go
        // through L(). Placeholder is fine because its callback runs later. The cache folder
        // setting survives a reset.
        entries.clear();
        keptNames.clear();
        pruned = false;
        for (std::string_view name : IconPainter::Names())
            entries.push_back({std::string(name), std::nullopt, "a generic icon", Placeholder(std::string(name)), false});
    }
};

Library& L() {
    static Library library = [] {
        Library l;
        l.Reset();
        return l;
    }();
    return library;
}

// The pointer is good only until the next registration or reset, since either can move or destroy
// the entries.
Entry* Find(std::string_view name) {
    auto& entries = L().entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}

std::filesystem::path CacheFolder() {
    // An unset folder and an empty one differ: unset falls back to the data folder, while a folder
    // set to an empty path is returned as it is and turns keeping off.
    return L().cacheFolder ? *L().cacheFolder : engine::Storage::DataFolder() / "icons";
}

class Registrar {
public:
    /// Registers `name` as the picture `recipe`; the same name for the same picture is one sprite.
    void Picture(const std::string& name, const IconRecipe& recipe, const std::string& owner, const std::string& field) {
        if (name.empty()) return Fail(ContentLoader::kCatalogueName, owner, field + " names no sprite");
        if (const Entry* known = Find(name)) {
            // A generic icon has no recipe, which never equals a given one, so an item cannot
            // reuse a generic icon's name. Two cars with the same icon name but different models
            // fail here too.
            if (known->recipe != recipe)
                Fail(ContentLoader::kCatalogueName, owner,
                     field + " \"" + name + "\" is already the picture of " + known->owner);
            return;
        }
        L().entries.push_back({name, recipe, owner, Placeholder(name), false});
    }
    void Reference(std::string_view file, const std::string& where, const std::string& name) {
        if (name.empty()) Fail(file, where, "names no sprite");
        else if (Find(name) == nullptr) Fail(file, where, "no sprite named \"" + name + "\"");
    }
    void Fail(std::string_view file, const std::string& where, const std::string& problem) {
        // Only the first problem is kept; registration goes on after it, so later failures are
        // dropped.
        if (error_.empty()) error_ = ContentLoader::DisplayName(file) + ": " + where + ": " + problem;
    }
    ContentResult Result() const { return {error_}; }

private:
    std::string error_;
};

std::string Label(std::string_view list, std::size_t index, const std::string& name) {
    return std::string(list) + "[" + std::to_string(index) + "] (" + name + ")";
}

// The fillers come from the front of the catalogue lists: a car is drawn with the first wheel, a
// paint on the first car with the first wheel. Reordering those lists therefore changes the
// recipes of other items. An empty list leaves the field empty.
IconRecipe RecipeOf(const UnlockableContentScriptable& item, const GameAssets& a) {
    const auto first = [](const std::vector<UnlockableContentScriptable>& list) {
        return list.empty() ? std::string{} : list.front().contentToLoad;
    };
    using S = IconRecipe::Subject;
    switch (item.contentType) {
        case UnlockableContentType::CAR:
            return {.subject = S::Car, .model = item.contentToLoad, .wheel = first(a.unlockableWheelScriptableArray)};
        case UnlockableContentType::BODY:
            // A paint is shown on the starting car, the one every player has.
            return {.subject = S::Paint, .model = item.contentToLoad, .car = first(a.unlockableCarScriptableArray),
                    .wheel = first(a.unlockableWheelScriptableArray)};
        case UnlockableContentType::WHEEL: return {.subject = S::Wheel, .model = item.contentToLoad};
        case UnlockableContentType::FLAG: return {.subject = S::Flag, .model = item.contentToLoad};
        case UnlockableContentType::FX: return {.subject = S::Trail, .model = item.contentToLoad};
    }
    return {};
}

void RegisterItems(const GameAssets& a, Registrar& r) {
    const std::pair<const char*, const std::vector<UnlockableContentScriptable>*> lists[] = {
        {"cars", &a.unlockableCarScriptableArray},   {"bodies", &a.unlockableBodyScriptableArray},
        {"wheels", &a.unlockableWheelScriptableArray}, {"flags", &a.unlockableFlagScriptableArray},
        {"effects", &a.unlockableFxScriptableArray}};
    for (const auto& [list, items] : lists) {
        for (std::size_t i = 0; i < items->size(); ++i) {
            const UnlockableContentScriptable& item = (*items)[i];
            r.Picture(item.icon, RecipeOf(item, a), Label(list, i, item.name), "icon");
        }
    }
}

void RegisterFlags(const GameAssets& a, Registrar& r) {
    const auto flag = [&](const std::string& sprite, const std::string& owner, const std::string& field) {
        const std::string design = FakeId::FlagDesignFor(a, sprite);
        // An empty sprite name is let through on purpose, as Picture reports it as naming no
        // sprite. A name without a design stops here, before an entry is made for it.
        if (!sprite.empty() && design.empty())
            return r.Fail(ContentLoader::kCatalogueName, owner, field + " \"" + sprite + "\" matches no flag design");
        r.Picture(sprite, {.subject = IconRecipe::Subject::FlagCloth, .model = design}, owner, field);
    };
    for (std::size_t i = 0; i < a.listNationInfos.size(); ++i)
        flag(a.listNationInfos[i].flagSprite, Label("listNationInfos", i, a.listNationInfos[i].name), "flagSprite");
    // A flag found in both lists gives the same design and so the same recipe, and Picture keeps
    // it as one entry.
    for (std::size_t i = 0; i < a.listNationToSelectSprites.size(); ++i)
        flag(a.listNationToSelectSprites[i], "listNationToSelectSprites[" + std::to_string(i) + "]", "sprite");
}

std::string HashName(std::uint64_t hash) {
    char text[24];
    // Zero padding keeps the length fixed at 20 characters, which IsKeptCopy relies on: a hash of
    // 0x1f becomes "000000000000001f.png". With the terminator that is 21 of the 24 bytes.
    std::snprintf(text, sizeof text, "%016llx.png", static_cast<unsigned long long>(hash));
    return text;
}

engine::ImageRgba MakePicture(const Entry& e, std::unique_ptr<IconStudio>& studio) {
    if (!e.recipe) return IconPainter::Paint(e.name, SpriteLibrary::kIconSize);
    // The caller owns the studio, and it is made only when the first recipe needs one, so a batch
    // shares it and generic icons never cost one. Even a kept copy needs it, for the hash.
    if (!studio) studio = std::make_unique<IconStudio>(SpriteLibrary::kIconSize);
    const std::filesystem::path folder = CacheFolder();
    const std::filesystem::path path = folder.empty() ? folder : folder / HashName(studio->ContentHash(*e.recipe));
    // Noted before the copy is looked for, so a picture counts as in use whether it is loaded,
    // drawn or fails to draw; pruning would otherwise remove its file.
    if (!path.empty()) L().keptNames.insert(path.filename().string());
    if (!path.empty() && engine::Storage::Exists(path)) {
        engine::ImageRgba kept = engine::ImageRgba::LoadPng(path.string());
        // A copy that does not load at the expected size is ignored, then drawn again and
        // overwritten below.
        if (kept.width == SpriteLibrary::kIconSize && kept.height == SpriteLibrary::kIconSize) return kept;
    }
    engine::ImageRgba picture = studio->Draw(*e.recipe);
    if (!picture.empty() && !path.empty()) {
        std::error_code ignored;
        // The error is ignored because a missing folder shows up as a failed write on the next
        // line. That costs only the copy: the picture is still returned.
        std::filesystem::create_directories(folder, ignored);
        if (!engine::Storage::WriteFileAtomic(path, picture.EncodePng())) engine::Log::Debug("Icon not kept: ", path.string());
    }
    return picture;
}

/// "<16 hex digits>.png": the only files of the folder that are ours to remove.
bool IsKeptCopy(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // The length is tested first so that the range of 16 characters exists. The cast is needed
    // because isxdigit is undefined for negative char values.
    return name.size() == 20 && name.ends_with(".png") &&
           std::all_of(name.begin(), name.begin() + 16, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

/// Removes the copies no picture of this content is made from (an older version of a model left them).
void PruneStaleCopies() {
    Library& l = L();
    l.pruned = true;
    const std::filesystem::path folder = CacheFolder();
    // With no names noted every copy would look stale, so nothing is removed.
    if (folder.empty() || l.keptNames.empty()) return;
    std::string error;
    for (const std::filesystem::path& file : engine::Storage::FilesIn(folder, ".png", error)) {
        if (IsKeptCopy(file) && !l.keptNames.contains(file.filename().string())) engine::Storage::Remove(file);
    }
}

void Make(Entry& e, std::unique_ptr<IconStudio>& studio) {
    // Set before the attempt, so a picture that comes out empty is not retried on each call; its
    // texture then keeps the placeholder.
    e.made = true;
    engine::ImageRgba picture = MakePicture(e, studio);
    if (!picture.empty()) e.texture->SetImage(std::move(picture));
}

/// The picture a placeholder's first draw or read asks for (again after the upload let it go); clear when it
/// cannot be made (no GL).
engine::ImageRgba PictureOf(std::string_view name) {
    Entry* e = Find(name);
    // This studio lasts for one picture only, so drawing on demand costs more per icon than a
    // MakePending batch.
    std::unique_ptr<IconStudio> studio;
    engine::ImageRgba picture = e != nullptr ? MakePicture(*e, studio) : engine::ImageRgba{};
    if (e != nullptr) e->made = true;
    // A name no longer in the table, as after a Clear, also gets the single clear pixel, matching
    // the 1 by 1 size the placeholder was declared with.
    return picture.empty() ? engine::ImageRgba{1, 1, {0, 0, 0, 0}} : picture;
}

}  // namespace

ContentResult SpriteLibrary::Fill(const GameConfig& config, const GameAssets& assets) {
    Clear();
    Registrar r;
    RegisterItems(assets, r);
    RegisterFlags(assets, r);
    // Checked last, since a reference resolves only against names already registered, generic
    // icons included.
    r.Reference(ContentLoader::kConfigName, "game.rvIcon", config.game.rvIcon);
    r.Reference(ContentLoader::kConfigName, "game.ticketIcon", config.game.ticketIcon);
    return r.Result();
}

bool SpriteLibrary::Has(std::string_view name) { return Find(name) != nullptr; }

engine::Sprite SpriteLibrary::Get(std::string_view name) {
    Entry* e = Find(name);
    if (e == nullptr) {
        engine::Log::Debug("Unknown sprite: ", name);
        return {};
    }
    return {.texture = e->texture};
}

std::size_t SpriteLibrary::MakePending(std::chrono::microseconds budget) {
    const auto end = std::chrono::steady_clock::now() + budget;
    std::unique_ptr<IconStudio> studio;  // one for the batch: a studio is a scene, and costs a shader to make
    for (Entry& e : L().entries) {
        if (e.made) continue;
        // The budget is tested between pictures, never during one, so a call can overrun by one
        // picture. If each takes 3 ms, a budget of 4 ms makes two and ends at about 6 ms; a budget
        // of zero makes none.
        if (std::chrono::steady_clock::now() >= end) break;
        Make(e, studio);
    }
    const std::size_t pending = pendingCount();
    // Pruning waits until nothing is pending because the set of names in use is complete only
    // then; earlier it would delete good copies of icons not yet reached. The flag limits it to
    // once per filling.
    if (pending == 0 && !L().pruned) PruneStaleCopies();
    return pending;
}

std::size_t SpriteLibrary::pendingCount() {
    return static_cast<std::size_t>(std::count_if(L().entries.begin(), L().entries.end(), [](const Entry& e) { return !e.made; }));
}

std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> names;
    for (const Entry& e : L().entries) names.push_back(e.name);
    return names;
}

// Applies to pictures made from now on; copies already written to the earlier folder are not
// moved.
void SpriteLibrary::SetCacheFolder(std::filesystem::path folder) { L().cacheFolder = std::move(folder); }

void SpriteLibrary::Clear() { L().Reset(); }

}  // namespace Tarvo
