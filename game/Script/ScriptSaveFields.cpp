/*
 * Treats a save record as a JSON object so that a script can name its fields as text. A script's
 * word becomes compact JSON, is checked against a default record, and can then be compared with or
 * written into a real one. Nothing is kept between calls.
 */
#include "Script/ScriptSaveFields.h"

#include <nlohmann/json.hpp>

namespace Tarvo {

namespace {

using Json = nlohmann::ordered_json;

Json RecordJson(const SavedDatas& record) { return Json::parse(record.ToJson()); }

}  // namespace

std::string ScriptSaveFields::ValueJson(std::string_view word, bool quoted) {
    if (!quoted) {
        // An unquoted 500 parses and stays a number; an unquoted MainPanel is discarded by the
        // parser and becomes a string below.
        const Json parsed = Json::parse(word, nullptr, /*allow_exceptions=*/false);
        if (!parsed.is_discarded()) return parsed.dump();
    }
    return Json(std::string(word)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ScriptSaveFields::Check(std::string_view field, std::string_view json) {
    // The default record supplies the known keys and leaves one replaced value to test.
    Json record = RecordJson(SavedDatas{});
    const auto found = record.find(std::string(field));
    if (found == record.end()) return "no save field named '" + std::string(field) + "'";
    *found = Json::parse(json);
    const SavedDatas::ParseResult parsed = SavedDatas::FromJson(record.dump());
    // The reader keeps a default for a value it cannot take: here that is a mistake in the script.
    if (!parsed.record || !parsed.defaulted.empty()) {
        return "save field '" + std::string(field) + "' cannot hold " + std::string(json);
    }
    return {};
}

std::string ScriptSaveFields::Read(const SavedDatas& record, std::string_view field) {
    const Json json = RecordJson(record);
    const auto found = json.find(std::string(field));
    return found != json.end() ? found->dump() : std::string();
}

SavedDatas ScriptSaveFields::With(const SavedDatas& record, std::string_view field, std::string_view json) {
    Json changed = RecordJson(record);
    // The text must already be valid JSON, as ValueJson returns it, because this parse throws
    // otherwise.
    changed[std::string(field)] = Json::parse(json);
    SavedDatas::ParseResult parsed = SavedDatas::FromJson(changed.dump());
    return parsed.record ? std::move(*parsed.record) : record;
}

}  // namespace Tarvo
