// The settings store's page reader on arbitrary bytes, as a damaged settings.db may
// hold: it never reads outside them, and every row it gives is one the store could
// have written (a known kind, a value of that kind's type).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/store/PageSalvage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, row] : pf::PageSalvage::Rows(bytes, 0x43634B76, 1)) {
        FUZZ_CHECK(row.kind >= 1 && row.kind <= 3);
        FUZZ_CHECK(row.kind == 3 ? row.valueType == SQLITE_TEXT : row.valueType == SQLITE_INTEGER);
        FUZZ_CHECK(key.size() <= size && row.text.size() <= size);
    }
    return 0;
}
