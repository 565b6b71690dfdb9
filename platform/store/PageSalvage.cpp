#include "platform/store/PageSalvage.h"

#include <bit>
#include <fstream>
#include <optional>
#include <set>
#include <vector>

namespace pf {

namespace {

constexpr std::string_view kMagic{"SQLite format 3\0", 16};
constexpr size_t kHeaderBytes = 100;
// Index b-tree pages: unlike a table's, the inner pages hold rows too.
constexpr uint8_t kIndexInner = 0x02;
constexpr uint8_t kIndexLeaf = 0x0A;
constexpr size_t kBudgetSlack = size_t(1) << 16;

// A bounded view of the file's bytes: every read outside it fails.
class Bytes {
public:
    explicit Bytes(std::string_view data) : data_(data) {}
    size_t size() const { return data_.size(); }
    std::optional<uint32_t> U16(size_t at) const {
        if (at + 2 > data_.size()) return std::nullopt;
        return uint32_t(uint8_t(data_[at])) << 8 | uint8_t(data_[at + 1]);
    }
    std::optional<uint32_t> U32(size_t at) const {
        if (at + 4 > data_.size()) return std::nullopt;
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | uint8_t(data_[at + i]);
        return v;
    }
    // A SQLite varint at `at` that must end before `end`; `at` moves past it.
    std::optional<uint64_t> Varint(size_t& at, size_t end) const {
        uint64_t v = 0;
        for (int i = 0; i < 9; ++i) {
            if (at >= end || at >= data_.size()) return std::nullopt;
            const uint8_t b = uint8_t(data_[at++]);
            if (i == 8) return v << 8 | b;
            v = v << 7 | (b & 0x7f);
            if (!(b & 0x80)) return v;
        }
        return std::nullopt;
    }
    std::string_view Slice(size_t at, size_t count) const {
        return at <= data_.size() && count <= data_.size() - at ? data_.substr(at, count) : std::string_view();
    }

private:
    std::string_view data_;
};

struct Layout {
    size_t pageSize = 0;
    size_t usable = 0;  // page size less the reserved bytes at each page's end
    size_t pages = 0;
};

// One column of a record: its serial type and its bytes.
struct Column {
    uint64_t type = 0;
    std::string_view bytes;
};

size_t SerialSize(uint64_t type) {
    static constexpr size_t kFixed[10] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10) return kFixed[type];
    if (type < 12) return SIZE_MAX;  // reserved: no record of ours
    return size_t((type - 12) / 2);
}

bool IsIntegerType(uint64_t type) { return (type >= 1 && type <= 6) || type == 8 || type == 9; }
bool IsTextType(uint64_t type) { return type >= 13 && type % 2 == 1; }

int64_t IntegerOf(const Column& c) {
    if (c.type == 8) return 0;
    if (c.type == 9) return 1;
    uint64_t v = uint8_t(c.bytes[0]) & 0x80 ? ~uint64_t(0) : 0;  // sign-extended
    for (char b : c.bytes) v = v << 8 | uint8_t(b);
    return int64_t(v);
}

// A record of exactly three columns (key, kind, value), each within `payload`.
std::optional<std::vector<Column>> Record(std::string_view payload) {
    Bytes b(payload);
    size_t at = 0;
    const std::optional<uint64_t> headerSize = b.Varint(at, payload.size());
    if (!headerSize || *headerSize > payload.size() || *headerSize < at) return std::nullopt;
    std::vector<Column> columns;
    size_t body = size_t(*headerSize);
    while (at < *headerSize && columns.size() < 4) {
        const std::optional<uint64_t> type = b.Varint(at, size_t(*headerSize));
        if (!type) return std::nullopt;
        const size_t size = SerialSize(*type);
        if (size == SIZE_MAX || size > payload.size() - body) return std::nullopt;
        columns.push_back({*type, payload.substr(body, size)});
        body += size;
    }
    if (columns.size() != 3 || at != *headerSize || body != payload.size()) return std::nullopt;
    return columns;
}

// The row a record holds, if the store could have written it.
std::optional<std::pair<std::string, StoredRow>> RowOf(std::string_view payload) {
    const std::optional<std::vector<Column>> cols = Record(payload);
    if (!cols) return std::nullopt;
    const Column& key = (*cols)[0];
    const Column& kind = (*cols)[1];
    const Column& value = (*cols)[2];
    if (!IsTextType(key.type) || !IsIntegerType(kind.type)) return std::nullopt;
    StoredRow row;
    row.kind = IntegerOf(kind);
    if (row.kind == StoreConnection::kStringKind && IsTextType(value.type)) {
        row.valueType = SQLITE_TEXT;
        row.text = std::string(value.bytes);
    } else if ((row.kind == StoreConnection::kIntKind || row.kind == StoreConnection::kFloatKind) &&
               IsIntegerType(value.type)) {
        row.valueType = SQLITE_INTEGER;
        row.number = IntegerOf(value);
    } else {
        return std::nullopt;
    }
    return std::make_pair(std::string(key.bytes), std::move(row));
}

// Takes `bytes` from what a pass may still copy; false once that is spent.
bool Spend(size_t& budget, size_t bytes) {
    if (bytes > budget) {
        budget = 0;
        return false;
    }
    budget -= bytes;
    return true;
}

// A cell's whole payload: its local part and, for a long one, its overflow pages.
// Cells of a spoilt page may point at the same bytes or the same overflow chain many
// times over, so every byte copied counts against `budget`.
std::optional<std::string> Payload(const Bytes& file, const Layout& l, size_t cellAt, size_t pageEnd,
                                   size_t& budget) {
    size_t at = cellAt;
    const std::optional<uint64_t> size = file.Varint(at, pageEnd);
    if (!size || *size > file.size()) return std::nullopt;
    const size_t total = size_t(*size);
    const size_t u = l.usable;
    const size_t maxLocal = (u - 12) * 64 / 255 - 23, minLocal = (u - 12) * 32 / 255 - 23;
    size_t local = total;
    if (total > maxLocal) {
        const size_t k = minLocal + (total - minLocal) % (u - 4);
        local = k <= maxLocal ? k : minLocal;
    }
    if (local > pageEnd - at || !Spend(budget, local)) return std::nullopt;
    std::string out(file.Slice(at, local));
    if (local == total) return out;
    std::optional<uint32_t> next = file.U32(at + local);
    if (at + local + 4 > pageEnd) return std::nullopt;
    // Exactly as many overflow pages as the size needs: a loop in the chain ends there.
    while (out.size() < total) {
        if (!next || *next < 2 || *next > l.pages) return std::nullopt;
        const size_t pageAt = size_t(*next - 1) * l.pageSize;
        const size_t take = std::min(total - out.size(), u - 4);
        const std::string_view part = file.Slice(pageAt + 4, take);
        if (part.size() != take || !Spend(budget, take)) return std::nullopt;
        out.append(part);
        next = file.U32(pageAt);
    }
    return out;
}

void ReadPage(const Bytes& file, const Layout& l, size_t page, size_t& budget,
              std::map<std::string, StoredRow>& into) {
    const size_t pageAt = (page - 1) * l.pageSize;
    const size_t headerAt = pageAt + (page == 1 ? kHeaderBytes : 0);
    const size_t pageEnd = pageAt + l.usable;
    if (pageEnd > file.size()) return;
    // An inner page's header has its right-most child too, and each cell starts with
    // its left child.
    const bool inner = uint8_t(file.Slice(headerAt, 1)[0]) == kIndexInner;
    const size_t headerSize = inner ? 12 : 8, childBytes = inner ? 4 : 0;
    const std::optional<uint32_t> cells = file.U16(headerAt + 3);
    if (!cells || headerAt + headerSize + size_t(*cells) * 2 > pageEnd) return;
    const size_t firstCell = headerAt + headerSize + size_t(*cells) * 2 - pageAt;
    for (size_t i = 0; i < *cells && budget > 0; ++i) {
        const std::optional<uint32_t> cellAt = file.U16(headerAt + headerSize + 2 * i);
        if (!cellAt || *cellAt < firstCell || *cellAt + childBytes >= l.usable) continue;
        std::optional<std::string> payload = Payload(file, l, pageAt + *cellAt + childBytes, pageEnd, budget);
        if (!payload) continue;
        if (auto row = RowOf(*payload)) into.emplace(std::move(row->first), std::move(row->second));
    }
}

// The pages of the free list, as far as it can be followed.
std::set<size_t> FreePages(const Bytes& file, const Layout& l) {
    std::set<size_t> free;
    std::optional<uint32_t> trunk = file.U32(32);
    for (size_t hops = 0; trunk && *trunk >= 2 && *trunk <= l.pages && hops < l.pages; ++hops) {
        if (!free.insert(*trunk).second) break;  // a loop
        const size_t at = size_t(*trunk - 1) * l.pageSize;
        const std::optional<uint32_t> count = file.U32(at + 4);
        for (size_t i = 0; count && i < *count && 8 + 4 * i + 4 <= l.usable; ++i) {
            if (std::optional<uint32_t> leaf = file.U32(at + 8 + 4 * i)) free.insert(*leaf);
        }
        trunk = file.U32(at);
    }
    return free;
}

std::map<std::string, StoredRow> RowsWithPageSize(const Bytes& file, size_t pageSize, size_t reserved,
                                                   const std::set<size_t>* free) {
    std::map<std::string, StoredRow> rows;
    if (reserved + 480 > pageSize) return rows;  // SQLite's own lower bound on the usable size
    const Layout l{pageSize, pageSize - reserved, (file.size() + pageSize - 1) / pageSize};
    // A sound store copies each byte about once; a few times the file is plenty.
    size_t budget = 4 * file.size() + kBudgetSlack;
    for (size_t page = 1; page <= l.pages && budget > 0; ++page) {
        const size_t typeAt = (page - 1) * pageSize + (page == 1 ? kHeaderBytes : 0);
        if (typeAt >= file.size()) continue;
        const uint8_t type = uint8_t(file.Slice(typeAt, 1)[0]);
        if ((type != kIndexLeaf && type != kIndexInner) || (free && free->contains(page))) continue;
        ReadPage(file, l, page, budget, rows);
    }
    return rows;
}

} // namespace

bool PageSalvage::WithinOneBit(uint32_t a, uint32_t b) { return std::popcount(a ^ b) <= 1; }

std::map<std::string, StoredRow> PageSalvage::Rows(std::string_view data, uint32_t applicationId,
                                                   uint32_t layoutVersion) {
    const Bytes file(data);
    if (data.size() > kMaxFileBytes) return {};
    if (data.starts_with(kMagic) && data.size() >= kHeaderBytes) {
        // The header reads: it says whose file this is, and how its pages are cut.
        if (!WithinOneBit(*file.U32(68), applicationId) || !WithinOneBit(*file.U32(60), layoutVersion)) return {};
        const uint32_t field = *file.U16(16);
        const size_t pageSize = field == 1 ? 65536 : field;
        if (pageSize >= 512 && pageSize <= 65536 && std::has_single_bit(pageSize)) {
            const size_t reserved = uint8_t(data[20]);
            const Layout l{pageSize, pageSize - reserved, (data.size() + pageSize - 1) / pageSize};
            const std::set<size_t> free = reserved + 480 <= pageSize ? FreePages(file, l) : std::set<size_t>();
            return RowsWithPageSize(file, pageSize, reserved, &free);
        }
    }
    // No header to go by: each page size SQLite allows, keeping the one that reads best.
    std::map<std::string, StoredRow> best;
    for (size_t pageSize = 512; pageSize <= 65536; pageSize *= 2) {
        std::map<std::string, StoredRow> rows = RowsWithPageSize(file, pageSize, 0, nullptr);
        if (rows.size() > best.size()) best = std::move(rows);
    }
    return best;
}

std::map<std::string, StoredRow> PageSalvage::RowsOfFile(const std::string& path, uint32_t applicationId,
                                                         uint32_t layoutVersion) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string data;
    char piece[1 << 16];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        data.append(piece, size_t(in.gcount()));
        if (data.size() > kMaxFileBytes) return {};
    }
    return Rows(data, applicationId, layoutVersion);
}

} // namespace pf
