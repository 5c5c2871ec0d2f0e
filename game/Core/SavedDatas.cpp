/*
 * Converts the save record to JSON and back, and loads and stores it through SaveFile and the
 * storage layer. Loading goes from file bytes to the stream's string to JSON to fields, with
 * ForEachField pairing keys and members; writing goes the other way. LoadDatas chooses between the
 * main file, the backup and the defaults, and reports whether the file may be written. WriteDatas
 * does not check that result itself, so its callers have to respect it. The cloud hooks are
 * separate from the file path and shared by the whole process.
 */
#include "Core/SavedDatas.h"

#include <concepts>
#include <utility>

#include <nlohmann/json.hpp>

#include "Core/SaveFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace Tarvo {

namespace {

using Json = nlohmann::ordered_json;

/// Calls `visit(key, field)` for every field in declaration order: the one list of the record's keys, shared by
/// the reader and the writer so the two cannot drift apart.
template <class Record, class Visitor>
void ForEachField(Record& r, Visitor&& visit) {
    // Record is deduced, so ToJson can pass a const record and FromJson a mutable one. The keys
    // are the file format, odd spellings included: after a rename, older saves hold an unknown key
    // and the field falls back to its default. A member without a line here is neither saved nor
    // loaded.
    visit("firstApplicationLaunchTime", r.firstApplicationLaunchTime);
    visit("lastLogin", r.lastLogin);
    visit("softCurrency", r.softCurrency);
    visit("hardCurrency", r.hardCurrency);
    visit("playerName", r.playerName);
    visit("playerTernoaName", r.playerTernoaName);
    visit("previousPlayerTernoaName", r.previousPlayerTernoaName);
    visit("playerTernoaCaps", r.playerTernoaCaps);
    visit("playerTernoaRank", r.playerTernoaRank);
    visit("playerTernoaPreviousRank", r.playerTernoaPreviousRank);
    visit("playerTernoaCurrentPoints", r.playerTernoaCurrentPoints);
    visit("previousPlayerTernoaPoints", r.previousPlayerTernoaPoints);
    visit("playerTernoaAvatarID", r.playerTernoaAvatarID);
    visit("previousPlayerTernoaAvatarID", r.previousPlayerTernoaAvatarID);
    visit("ternoaWalletAdress", r.ternoaWalletAdress);
    visit("ternoaWinPoints", r.ternoaWinPoints);
    visit("ternoaPreviousLeaderboardStart", r.ternoaPreviousLeaderboardStart);
    visit("ternoaPreviousLeaderboardEnd", r.ternoaPreviousLeaderboardEnd);
    visit("ternoaCurrentLeaderboardEnd", r.ternoaCurrentLeaderboardEnd);
    visit("canTernoaUserRetrieveFreeCaps", r.canTernoaUserRetrieveFreeCaps);
    visit("rateboxShown", r.rateboxShown);
    visit("playerRank", r.playerRank);
    visit("playerLeaderboardRank", r.playerLeaderboardRank);
    visit("selectedNationIndex", r.selectedNationIndex);
    visit("recentNationDefeated", r.recentNationDefeated);
    visit("nationsDefeated", r.nationsDefeated);
    visit("tournamentCooldownRemainingTime", r.tournamentCooldownRemainingTime);
    visit("tournamentIsUnlocked", r.tournamentIsUnlocked);
    visit("garageIsUnlocked", r.garageIsUnlocked);
    visit("lastRndOpponentNationIndex", r.lastRndOpponentNationIndex);
    visit("tournamentDoneCount", r.tournamentDoneCount);
    visit("lastDailyGiftDate", r.lastDailyGiftDate);
    visit("selectedBody", r.selectedBody);
    visit("unlockedBodies", r.unlockedBodies);
    visit("selectedWheel", r.selectedWheel);
    visit("unlockedWheels", r.unlockedWheels);
    visit("selectedFlag", r.selectedFlag);
    visit("unlockedFlags", r.unlockedFlags);
    visit("selectedFx", r.selectedFx);
    visit("unlockedFxs", r.unlockedFxs);
    visit("selectedCar", r.selectedCar);
    visit("unlockedCars", r.unlockedCars);
    visit("carLevels", r.carLevels);
    visit("levelProgression", r.levelProgression);
    visit("postGameLevelDoneCount", r.postGameLevelDoneCount);
    visit("totalLevelDoneCount", r.totalLevelDoneCount);
    visit("levelGiftProgression", r.levelGiftProgression);
    visit("totalSkipItTokens", r.totalSkipItTokens);
    visit("isFreeTokenClaimed", r.isFreeTokenClaimed);
    visit("isTicketFtueShown", r.isTicketFtueShown);
    visit("totalSkipTicketWyrOpened", r.totalSkipTicketWyrOpened);
}

// Each reader accepts exactly the JSON the writer produces for its type and leaves the field alone otherwise; the
// caller names the key when it refuses.
template <std::integral T>
    requires(!std::same_as<T, bool>)
bool ReadValue(const Json& value, T& out) {
    // Unsigned numbers are tested first because is_number_integer() is true for them as well, and
    // reading one above 2^63 - 1 as signed would change its value.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // std::in_range compares by value across signedness and width: 3000000000 fits a 32-bit
        // timestamp but is refused for an int. The signed branch likewise refuses -1 for an
        // unsigned field.
        if (!std::in_range<T>(number)) return false;
        out = static_cast<T>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (!std::in_range<T>(number)) return false;
        out = static_cast<T>(number);
        return true;
    }
    // Floating-point numbers end here, even whole ones such as 1.0.
    return false;
}

bool ReadValue(const Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool ReadValue(const Json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

/// Keeps the elements that are indices, so one bad element does not cost the others; false when some were left out.
bool ReadValue(const Json& value, std::vector<int>& out) {
    if (!value.is_array()) return false;
    std::vector<int> list;
    list.reserve(value.size());
    for (const Json& element : value) {
        int index = 0;
        if (ReadValue(element, index)) list.push_back(index);
    }
    const bool whole = list.size() == value.size();
    // The list is stored even when elements were dropped, so here false does not mean that the
    // field is unchanged: [0, "x", 2] stores [0, 2] and returns false, which makes FromJson report
    // the key.
    out = std::move(list);
    return whole;
}

SavedDatas::CloudHooks& Cloud() {
    // Built on first use, so setting hooks does not depend on the initialisation order of other
    // globals.
    static SavedDatas::CloudHooks hooks;
    return hooks;
}

}  // namespace

// The three files are siblings in one folder, so moving a damaged save aside stays within that
// folder.
std::filesystem::path SavedDatas::path() { return engine::Storage::DataFolder() / "product.sav"; }
std::filesystem::path SavedDatas::backupPath() { return engine::Storage::DataFolder() / "product.sav.bak"; }
std::filesystem::path SavedDatas::damagedPath() { return engine::Storage::DataFolder() / "product.sav.damaged"; }

// The ordered JSON type keeps insertion order, which is how ForEachField's order reaches the file.
// ASCII escaping is off, so valid non-ASCII names are written as plain UTF-8.
std::string SavedDatas::ToJson(int indent) const {
    Json json = Json::object();
    ForEachField(*this, [&json](const char* key, const auto& field) { json.emplace(key, field); });
    // A name typed by the player may hold broken UTF-8: write replacement characters rather than fail the save.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

SavedDatas::ParseResult SavedDatas::FromJson(std::string_view text) {
    // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
    // before the value is used.
    const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return {std::nullopt, "malformed JSON", {}};
    if (!json.is_object()) return {std::nullopt, "the JSON text is not an object", {}};
    // Starting from a default record is what gives absent keys their defaults; the visitor only
    // touches fields whose key is found.
    ParseResult result{SavedDatas{}, {}, {}};
    ForEachField(*result.record, [&](const char* key, auto& field) {
        const auto found = json.find(key);
        if (found != json.end() && !ReadValue(*found, field)) {
            result.defaulted.push_back(std::string("the value of \"") + key +
                                       "\" has the wrong type or is out of range");
        }
    });
    return result;
}

SavedDatas::ParseResult SavedDatas::FromFileBytes(std::string_view bytes) {
    SaveFile::ReadResult stream = SaveFile::Read(bytes);
    if (!stream.text) return {std::nullopt, stream.error, {}};
    return FromJson(*stream.text);
}

namespace {

/// The record in a file that has just been read, or none (with the warning said) when it cannot be parsed.
std::optional<SavedDatas> Parse(const std::filesystem::path& file, const std::string& bytes) {
    SavedDatas::ParseResult parsed = SavedDatas::FromFileBytes(bytes);
    if (!parsed.record) {
        engine::Log::Warning("Save file ", file.string(), " cannot be parsed: ", parsed.error);
        return std::nullopt;
    }
    for (const std::string& problem : parsed.defaulted) {
        engine::Log::Warning("Save file ", file.string(), ": ", problem, ", so it keeps its default");
    }
    // A member of a local is not moved implicitly on return; without std::move the whole record
    // would be copied.
    return std::move(parsed.record);
}

}  // namespace

SavedDatas::LoadResult SavedDatas::LoadDatas(int carCount) {
    using Status = engine::Storage::ReadResult::Status;
    LoadResult result;
    const std::filesystem::path file = path();
    const engine::Storage::ReadResult main = engine::Storage::Read(file);
    std::optional<SavedDatas> loaded;
    if (main.status == Status::Unreadable) {
        engine::Log::Warning("Save file ", file.string(), " cannot be read (", main.reason,
                             "): playing from defaults, and the file is not written over");
        // Nothing is loaded in this case, so the write-back below is skipped too and the defaults
        // never reach the file from here.
        result.writable = false;
    } else if (main.status == Status::Read) {
        loaded = Parse(file, main.bytes);
        if (!loaded) {
            // Never destroyed: the player or a later version may still get something out of it.
            result.writable = engine::Storage::Rename(file, damagedPath());
            if (result.writable) {
                engine::Log::Warning("Save file ", file.string(), " moved aside as ", damagedPath().string());
            }
            // The backup is tried even when the move failed. Its record is then used for play, but
            // writable stays false and the unparsed main file is not replaced.
            const engine::Storage::ReadResult backup = engine::Storage::Read(backupPath());
            if (backup.status == Status::Read) loaded = Parse(backupPath(), backup.bytes);
            if (loaded) {
                engine::Log::Warning("Save file ", file.string(), ": loaded the backup ", backupPath().string());
            }
        }
    }
    if (loaded) {
        result.record = std::move(*loaded);
        // Normalise the file to the current field set (unknown keys go, new ones appear).
        if (result.writable) result.writeBackFailed = !result.record.WriteDatas();
    }
    // Runs for every outcome, defaults included, and after the write-back: starting items and car
    // levels added here reach the file only with a later WriteDatas.
    result.record.UpdateSaveDatas(carCount);
    return result;
}

bool SavedDatas::WriteDatas() const {
    // Crash-safe: a temporary file is flushed and renamed over the old one, never truncated in place.
    std::string reason;
    if (engine::Storage::WriteFileAtomic(path(), SaveFile::Write(ToJson()), backupPath(), &reason)) return true;
    engine::Log::Warning("Save file ", path().string(), " could not be written: ", reason);
    return false;
}

void SavedDatas::UpdateSaveDatas(int carCount) {
    // Only empty lists are filled and carLevels only grows, so a repeated call changes nothing.
    // With four cars, levels [2, 1] become [2, 1, 0, 0]; with one car they stay [2, 1], so no
    // level is lost.
    for (std::vector<int>* owned : {&unlockedBodies, &unlockedWheels, &unlockedFlags, &unlockedFxs, &unlockedCars}) {
        if (owned->empty()) owned->push_back(0);
    }
    while (std::ssize(carLevels) < carCount) carLevels.push_back(0);
}

// Replaces both hooks together; one left empty switches off its half.
void SavedDatas::SetCloudHooks(CloudHooks hooks) { Cloud() = std::move(hooks); }

// The callback must be callable, since the branch without a hook invokes it untested, before this
// method returns.
void SavedDatas::LoadCloudDatas(const CloudCallback& callback) {
    if (Cloud().load) {
        Cloud().load(callback);
    } else {
        callback(std::nullopt);
    }
}

void SavedDatas::SaveCloudDatas(const SavedDatas& record) {
    if (Cloud().save) Cloud().save(record);
}

}  // namespace Tarvo
