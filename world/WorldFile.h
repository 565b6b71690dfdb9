#pragma once
// The world file: one zlib stream holding five little-endian int32 (data version,
// size x, y, z, chunk size) and then one byte per cell with x outermost, then z,
// then y innermost. Pure encode/decode, shared by the game, the world tool and tests;
// a decode checks everything before it hands a grid back.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "world/Grid3.h"

struct WorldFileHeader {
    int32_t dataVersion = 0;
    int32_t chunkSize = 16;
};

struct WorldFileContent {
    WorldFileHeader header;
    BlockGrid grid;
};

// Either content or the reason there is none.
struct WorldFileResult {
    bool ok = false;
    WorldFileContent content;
    std::string error;
};

class WorldFile {
public:
    static constexpr size_t kHeaderBytes = 20;
    // Largest world a file may describe, per axis.
    static constexpr int32_t kMaxX = 1024;
    static constexpr int32_t kMaxY = 256;
    static constexpr int32_t kMaxZ = 1024;
    // Smallest chunk side a file may name; the chunk side must also divide every side.
    static constexpr int32_t kMinChunkSize = 4;
    // A write's temporary file is the target's name, this, and six random characters.
    static constexpr const char* kTempInfix = ".tmp-";

    // Empty when the size and chunk size make a world that can be stored and read
    // back; otherwise what is wrong with them.
    static std::string CheckSize(int32_t x, int32_t y, int32_t z, int32_t chunkSize);
    // CheckSize plus every cell holding a block kind's id.
    static std::string CheckWorld(const BlockGrid& grid, const WorldFileHeader& header);

    // The uncompressed content, and the whole zlib stream (level 1) of it.
    static std::vector<uint8_t> EncodeContent(const BlockGrid& grid, const WorldFileHeader& header);
    static std::vector<uint8_t> Encode(const BlockGrid& grid, const WorldFileHeader& header);

    // The whole content length that a 20-byte header announces, or 0 with `error` set
    // when its size is refused.
    static size_t ContentSize(std::span<const uint8_t> header, std::string* error);
    // From uncompressed content; bytes after the last cell are not looked at.
    static WorldFileResult DecodeContent(std::span<const uint8_t> content);
    // From a file's bytes: one complete zlib stream, whose content must be exactly the
    // header and the cells it announces. Bytes after the stream are ignored.
    static WorldFileResult Decode(std::span<const uint8_t> file);

    // Whole-file helpers. Write goes through a temporary file of its own (a unique
    // name) in the same directory, synced and renamed over `path`, so a crash leaves
    // the old file or the new one. A failed write sets `errorNumber` (when given) to
    // the errno of the step that failed.
    static bool ReadBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);
    static bool WriteAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error,
                            int* errorNumber = nullptr);
    // True when `fileName` is a temporary of a write of `targetName` (both without folder).
    static bool IsTempName(const std::string& fileName, const std::string& targetName);
    // Removes the temporaries that killed writes of `path` left beside it. Only for a
    // caller that holds the data folder's lock after a write of its own went through,
    // so that none of them is still being written.
    static void RemoveStaleTemporaries(const std::string& path);
};
