/*
 * Turns a PlayerState into checksummed text and back, and moves that text to and from the slot's
 * folder. Write runs Encode and the atomic write; Load reads the bytes and hands them to Decode,
 * which verifies the checksum before it looks at any field. The lines have a fixed order: magic
 * and version, feet, view, then one line per inventory slot, then the checksum. Encode and Decode
 * must change together, with a new kVersion when the layout changes.
 */
#include "flow/SlotPlayerFile.h"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/G_GameData.h"
#include "world/WorldFile.h"

namespace {

constexpr std::string_view kMagic = "cubeclaw player";
constexpr int32_t kMaxCount = 1 << 20;  // far above any stack; a larger count is damage

// std::to_chars gives the shortest text that reads back as the same float, whatever the locale. It
// writes no terminating zero, so the string is built from the range. A value that is not finite
// can be written, but Decode refuses it through Finite.
std::string Number(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

uint32_t Crc(std::string_view text) {
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
}

// Reads the lines of a body one at a time, each split into words.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}
    // Takes one line and splits it at single spaces. Two spaces in a row give an empty word, so
    // "slot 3  12" has four words and fails the caller's count. The words are views into the text
    // passed to the constructor, which must outlive them.
    bool Next(std::vector<std::string_view>* words) {
        if (rest_.empty()) return false;
        const size_t end = rest_.find('\n');
        if (end == std::string_view::npos) return false;  // every line ends in a newline
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        words->clear();
        while (!line.empty()) {
            const size_t space = line.find(' ');
            words->push_back(line.substr(0, space));
            if (space == std::string_view::npos) break;
            line.remove_prefix(space + 1);
        }
        return true;
    }
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

template <class T>
bool Parse(std::string_view word, T* out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), *out);
    // The whole word must be used up: "12" parses, "12x" stops early and is refused. A number too
    // large for T fails through ec.
    return ec == std::errc() && end == word.data() + word.size();
}

bool Finite(float v) { return std::isfinite(v); }

} // namespace

std::string SlotPlayerFile::Path(int slot) {
    // Derived from the world file's path, so both files always share one folder.
    return (std::filesystem::path(G_GameData::SlotWorldFileName(slot)).parent_path() / std::string(kFileName)).string();
}

std::string SlotPlayerFile::Encode(const PlayerState& s) {
    std::string body = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    body += "feet " + Number(s.feet.x) + " " + Number(s.feet.y) + " " + Number(s.feet.z) + "\n";
    body += "view " + Number(s.yaw) + " " + Number(s.pitch) + "\n";
    // The line's position is the slot's index; nothing else records it, so free slots need their
    // line as well.
    for (const PlayerState::Slot& slot : s.inventory)
        body += "slot " + std::to_string(int(slot.id)) + " " + std::to_string(slot.count) + "\n";
    char crc[32];
    // Eight digits with leading zeros, because Decode expects exactly that width. The sum covers
    // the body up to and including its last newline.
    std::snprintf(crc, sizeof crc, "crc %08x\n", unsigned(Crc(body)));
    return body + crc;
}

std::optional<PlayerState> SlotPlayerFile::Decode(std::string_view text, size_t slotCount, std::string* error) {
    // Writes through error unchecked, so callers must pass a valid pointer.
    auto fail = [error](const std::string& why) {
        *error = why;
        return std::nullopt;
    };
    const size_t crcAt = text.rfind("crc ");
    // The last "crc " has to open a line; otherwise it is part of some other text.
    if (crcAt == std::string_view::npos || (crcAt > 0 && text[crcAt - 1] != '\n')) return fail("no check sum");
    const std::string_view body = text.substr(0, crcAt);
    std::string_view crcLine = text.substr(crcAt + 4);
    // Eight hex digits and the newline make 9 characters, so anything added after the checksum is
    // refused as well.
    if (crcLine.size() != 9 || crcLine.back() != '\n') return fail("a damaged check sum");
    uint32_t want = 0;
    auto [end, ec] = std::from_chars(crcLine.data(), crcLine.data() + 8, want, 16);
    if (ec != std::errc() || end != crcLine.data() + 8) return fail("a damaged check sum");
    if (Crc(body) != want) return fail("its check sum does not match (the file is damaged)");

    PlayerState s;
    Lines lines(body);
    std::vector<std::string_view> w;
    int version = 0;
    // kMagic is itself two words, so the first line splits into three, the version being the
    // third.
    if (!lines.Next(&w) || w.size() != 3 || std::string(w[0]) + " " + std::string(w[1]) != kMagic ||
        !Parse(w[2], &version))
        return fail("not a player file");
    if (version != kVersion) return fail("version " + std::to_string(version) + ", not " + std::to_string(kVersion));
    if (!lines.Next(&w) || w.size() != 4 || w[0] != "feet" || !Parse(w[1], &s.feet.x) || !Parse(w[2], &s.feet.y) ||
        !Parse(w[3], &s.feet.z) || !Finite(s.feet.x) || !Finite(s.feet.y) || !Finite(s.feet.z))
        return fail("no place");
    if (!lines.Next(&w) || w.size() != 3 || w[0] != "view" || !Parse(w[1], &s.yaw) || !Parse(w[2], &s.pitch) ||
        !Finite(s.yaw) || !Finite(s.pitch))
        return fail("no view");
    while (lines.Next(&w)) {
        // Read as an int so that the range test sees the real number: 300 is refused here, where a
        // plain cast to uint8_t would turn it into 44.
        int id = 0;
        PlayerState::Slot slot;
        if (w.size() != 3 || w[0] != "slot" || !Parse(w[1], &id) || !Parse(w[2], &slot.count) || id < 0 || id > 255 ||
            slot.count < 0 || slot.count > kMaxCount)
            return fail("a damaged inventory slot");
        slot.id = uint8_t(id);
        s.inventory.push_back(slot);
    }
    if (!lines.AtEnd()) return fail("a line cut short");
    // Slots are restored by index, so a list of another length is refused whole rather than filled
    // up or cut.
    if (s.inventory.size() != slotCount)
        return fail(std::to_string(s.inventory.size()) + " inventory slots, not " + std::to_string(slotCount));
    return s;
}

SlotPlayerFile::Read SlotPlayerFile::Load(int slot, size_t slotCount, PlayerState* out, std::string* error) {
    const std::string path = Path(slot);
    std::error_code ec;
    // symlink_status does not follow links, so a link to a vanished target counts as present and
    // goes on to the read instead of passing for Missing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return Read::Missing;
    std::vector<uint8_t> bytes;
    if (!WorldFile::ReadBytes(path, &bytes, error)) return Read::Damaged;
    std::optional<PlayerState> state =
        Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), slotCount, error);
    // The caller's state is left untouched unless the result is Loaded.
    if (!state) return Read::Damaged;
    *out = std::move(*state);
    return Read::Loaded;
}

bool SlotPlayerFile::Write(int slot, const PlayerState& state, int* errorNumber) {
    const std::string text = Encode(state);
    std::string error;
    // The message in error is dropped; callers get only the bool and the number.
    return WorldFile::WriteAtomic(Path(slot), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                                  &error, errorNumber);
}
