// Fuzz entry point of the save-file reader: any bytes are read without a crash, and whatever the reader accepts
// survives a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Core/SaveFile.h"
#include "Core/SavedDatas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Tarvo::SavedDatas::ParseResult parsed = Tarvo::SavedDatas::FromFileBytes(bytes);
    if (!parsed.record) {
        if (parsed.error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const Tarvo::SavedDatas::ParseResult again =
        Tarvo::SavedDatas::FromFileBytes(Tarvo::SaveFile::Write(parsed.record->ToJson()));
    if (!again.record || !(*again.record == *parsed.record)) std::abort();
    return 0;
}
