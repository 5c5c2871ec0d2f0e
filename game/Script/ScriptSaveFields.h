// ScriptSaveFields: save record fields by their names in the file, as scripts read and write them.
#pragma once

#include <string>
#include <string_view>

#include "Core/SavedDatas.h"

namespace Tarvo {

/// Values travel as compact JSON text, so a script's "500", "true" or "[0,2]" compare with the record's own.
class ScriptSaveFields {
public:
    /// A script's VALUE as compact JSON: a quoted word is a string; a bare one is JSON when it reads as JSON
    /// (numbers, true, false, lists), else a string.
    static std::string ValueJson(std::string_view word, bool quoted);
    /// Empty when `field` is a key of the save record and `json` a value it can hold; else what is wrong.
    static std::string Check(std::string_view field, std::string_view json);
    /// The field's value in `record` as compact JSON.
    static std::string Read(const SavedDatas& record, std::string_view field);
    /// `record` with the field set to a checked value.
    static SavedDatas With(const SavedDatas& record, std::string_view field, std::string_view json);
};

}  // namespace Tarvo
