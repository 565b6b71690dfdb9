// The world file reader on arbitrary bytes. Whatever it is given, Decode either
// refuses with a reason or hands back a world that passes the save check and comes
// back unchanged through encode and decode. The same bytes are also taken as
// uncompressed content, so the header and cell checks get exercised without the
// fuzzer first having to forge a zlib stream with a valid checksum.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "world/WorldFile.h"

namespace {

void CheckAccepted(const WorldFileResult& r) {
    const BlockGrid& g = r.content.grid;
    FUZZ_CHECK(r.error.empty());
    FUZZ_CHECK(WorldFile::CheckWorld(g, r.content.header).empty());
    FUZZ_CHECK(g.size() == size_t(g.sizeX) * size_t(g.sizeY) * size_t(g.sizeZ));

    WorldFileResult again = WorldFile::Decode(WorldFile::Encode(g, r.content.header));
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.content.grid == g);
    FUZZ_CHECK(again.content.header.dataVersion == r.content.header.dataVersion);
    FUZZ_CHECK(again.content.header.chunkSize == r.content.header.chunkSize);

    WorldFileResult plain = WorldFile::DecodeContent(WorldFile::EncodeContent(g, r.content.header));
    FUZZ_CHECK(plain.ok);
    FUZZ_CHECK(plain.content.grid == g);
}

void CheckRefused(const WorldFileResult& r) { FUZZ_CHECK(!r.error.empty()); }

void Check(const WorldFileResult& r) {
    if (r.ok) {
        CheckAccepted(r);
    } else {
        CheckRefused(r);
    }
}

// Content that is exactly header plus the cells it announces must read the same
// from a real file of it: the compressed reader accepts what the plain one accepts.
void CheckCompressedAgreesWithPlain(std::span<const uint8_t> content, const WorldFileResult& plain) {
    std::string error;
    if (!plain.ok || WorldFile::ContentSize(content, &error) != content.size()) return;
    uLongf size = compressBound(uLong(content.size()));
    std::vector<uint8_t> file(size);
    FUZZ_CHECK(compress2(file.data(), &size, content.data(), uLong(content.size()), 1) == Z_OK);
    file.resize(size);
    WorldFileResult packed = WorldFile::Decode(file);
    FUZZ_CHECK(packed.ok);
    FUZZ_CHECK(packed.content.grid == plain.content.grid);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    Check(WorldFile::Decode(bytes));

    WorldFileResult plain = WorldFile::DecodeContent(bytes);
    Check(plain);
    CheckCompressedAgreesWithPlain(bytes, plain);

    std::string error;
    size_t total = WorldFile::ContentSize(bytes, &error);
    FUZZ_CHECK((total == 0) != error.empty());
    return 0;
}
