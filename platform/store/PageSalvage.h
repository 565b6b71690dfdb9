#pragma once
// The settings of a damaged store read straight from its pages, for what SQLite
// itself cannot reach: a file whose first page is spoilt (SQLite will not open it),
// one cut short, one whose inner b-tree pages no longer lead to the leaves. The
// table is a WITHOUT ROWID b-tree, an index b-tree to SQLite, so every row sits whole
// on one of its pages (and the overflow pages it names): each page is read on its own. Every read
// is checked against the file's bounds, so any bytes at all give rows or nothing.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/StoreConnection.h"

namespace pf {

class PageSalvage {
public:
    // Bigger files are not walked: a settings store is a few pages.
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

    // The rows found on `file`'s index b-tree pages that the store could have written,
    // by key. Pages on the free list (rows deleted or moved) are left out when the
    // header still says where it is. A header that reads but names another program's
    // id, or another layout, gives nothing; a single flipped bit in either is taken
    // for damage, not for another program.
    static std::map<std::string, StoredRow> Rows(std::string_view file, uint32_t applicationId, uint32_t layoutVersion);
    // The same for the file at `path` (nothing when it cannot be read or is too big).
    static std::map<std::string, StoredRow> RowsOfFile(const std::string& path, uint32_t applicationId,
                                                       uint32_t layoutVersion);

    // Equal, or one bit apart.
    static bool WithinOneBit(uint32_t a, uint32_t b);
};

} // namespace pf
