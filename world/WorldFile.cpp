#include "world/WorldFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/DataSync.h"
#include "world/BlockKinds.h"
#include "world/CellCoord.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCompressionLevel = 1;  // the world is big and mostly runs of one id: fastest is plenty
constexpr size_t kMaxDeflateRatio = 1032;  // zlib's bound on bytes out per byte in

std::string SizeText(int32_t x, int32_t y, int32_t z) {
    return std::to_string(x) + " x " + std::to_string(y) + " x " + std::to_string(z);
}

void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    uint32_t u = uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(u >> shift));
}

int32_t GetInt32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

WorldFileResult Failure(std::string error) {
    WorldFileResult r;
    r.error = std::move(error);
    return r;
}

struct RawHeader {
    int32_t version, x, y, z, chunkSize;
};

RawHeader ReadHeader(const uint8_t* p) {
    return {GetInt32(p), GetInt32(p + 4), GetInt32(p + 8), GetInt32(p + 12), GetInt32(p + 16)};
}

size_t CellCount(const RawHeader& h) { return size_t(h.x) * size_t(h.y) * size_t(h.z); }

// Cells come in file order (x, then z, then y innermost); the grid keeps z innermost.
WorldFileResult FromFileOrder(const RawHeader& h, const uint8_t* cells) {
    WorldFileResult r;
    r.content.header = {h.version, h.chunkSize};
    BlockGrid& grid = r.content.grid;
    grid = BlockGrid(h.x, h.y, h.z);
    const uint8_t* in = cells;
    for (int x = 0; x < h.x; ++x) {
        for (int z = 0; z < h.z; ++z) {
            for (int y = 0; y < h.y; ++y, ++in) {
                if (!IsBlockKindId(*in)) {
                    return Failure("cell " + CellText(x, y, z) + " holds unknown block id " + std::to_string(*in));
                }
                grid.at(x, y, z) = *in;
            }
        }
    }
    r.ok = true;
    return r;
}

// Pulls decompressed bytes out of one zlib stream, never more than asked for, so a
// file announcing a small world cannot make us inflate a huge one.
class Inflater {
public:
    explicit Inflater(std::span<const uint8_t> in) {
        if (in.size() > UINT_MAX) {
            error_ = "file is too large";
            return;
        }
        zs_.next_in = const_cast<Bytef*>(in.data());
        zs_.avail_in = uInt(in.size());
        if (inflateInit(&zs_) != Z_OK) {
            error_ = "cannot start decompression";
            return;
        }
        open_ = true;
    }
    ~Inflater() {
        if (open_) inflateEnd(&zs_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Fills `size` bytes unless the stream ends or fails first; returns how many.
    size_t Read(uint8_t* out, size_t size) {
        if (!open_ || ended_ || !error_.empty()) return 0;
        zs_.next_out = out;
        zs_.avail_out = uInt(size);
        while (zs_.avail_out > 0) {
            int rc = inflate(&zs_, Z_NO_FLUSH);
            if (rc == Z_STREAM_END) {
                ended_ = true;
                break;
            }
            if (rc == Z_OK) continue;
            if (rc == Z_BUF_ERROR) {
                error_ = "compressed data ends early";
            } else {
                error_ = std::string("not a valid zlib stream (") + (zs_.msg ? zs_.msg : zError(rc)) + ")";
            }
            break;
        }
        return size - zs_.avail_out;
    }
    bool ended() const { return ended_; }
    const std::string& error() const { return error_; }

private:
    z_stream zs_{};
    bool open_ = false;
    bool ended_ = false;
    std::string error_;
};

} // namespace

std::string WorldFile::CheckSize(int32_t x, int32_t y, int32_t z, int32_t chunkSize) {
    if (x <= 0 || y <= 0 || z <= 0) return "size " + SizeText(x, y, z) + " is not positive";
    if (x > kMaxX || y > kMaxY || z > kMaxZ) {
        return "size " + SizeText(x, y, z) + " exceeds " + SizeText(kMaxX, kMaxY, kMaxZ);
    }
    if (chunkSize <= 0) return "chunk size " + std::to_string(chunkSize) + " is not positive";
    // Every chunk is an object with a mesh and a collider: tiny chunks make a world
    // of hundreds of thousands of them, too slow to enter and too big to hold.
    if (chunkSize < kMinChunkSize) {
        return "chunk size " + std::to_string(chunkSize) + " is below " + std::to_string(kMinChunkSize);
    }
    if (chunkSize > x || chunkSize > y || chunkSize > z) {
        return "chunk size " + std::to_string(chunkSize) + " leaves no whole chunk in a world of " + SizeText(x, y, z);
    }
    // Chunks tile the world exactly; a remainder would be cells no chunk ever shows.
    if (x % chunkSize != 0 || y % chunkSize != 0 || z % chunkSize != 0) {
        return "chunk size " + std::to_string(chunkSize) + " does not divide a world of " + SizeText(x, y, z);
    }
    return {};
}

std::string WorldFile::CheckWorld(const BlockGrid& grid, const WorldFileHeader& header) {
    std::string error = CheckSize(grid.sizeX, grid.sizeY, grid.sizeZ, header.chunkSize);
    if (!error.empty()) return error;
    for (size_t i = 0; i < grid.cells.size(); ++i) {
        if (!IsBlockKindId(grid.cells[i])) {
            int z = int(i % size_t(grid.sizeZ));
            int y = int(i / size_t(grid.sizeZ) % size_t(grid.sizeY));
            int x = int(i / size_t(grid.sizeZ) / size_t(grid.sizeY));
            return "cell " + CellText(x, y, z) + " holds unknown block id " + std::to_string(grid.cells[i]);
        }
    }
    return {};
}

std::vector<uint8_t> WorldFile::EncodeContent(const BlockGrid& grid, const WorldFileHeader& header) {
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + grid.size());
    PutInt32(out, header.dataVersion);
    PutInt32(out, grid.sizeX);
    PutInt32(out, grid.sizeY);
    PutInt32(out, grid.sizeZ);
    PutInt32(out, header.chunkSize);
    for (int x = 0; x < grid.sizeX; ++x) {
        for (int z = 0; z < grid.sizeZ; ++z) {
            for (int y = 0; y < grid.sizeY; ++y) out.push_back(grid.at(x, y, z));
        }
    }
    return out;
}

std::vector<uint8_t> WorldFile::Encode(const BlockGrid& grid, const WorldFileHeader& header) {
    std::vector<uint8_t> content = EncodeContent(grid, header);
    uLongf size = compressBound(uLong(content.size()));
    std::vector<uint8_t> out(size);
    // compress2 writes the zlib header and the Adler-32 trailer around the deflate data.
    int rc = compress2(out.data(), &size, content.data(), uLong(content.size()), kCompressionLevel);
    if (rc != Z_OK) return {};
    out.resize(size);
    return out;
}

size_t WorldFile::ContentSize(std::span<const uint8_t> header, std::string* error) {
    if (header.size() < kHeaderBytes) {
        *error = "content ends after " + std::to_string(header.size()) + " of the " + std::to_string(kHeaderBytes) +
                 " header bytes";
        return 0;
    }
    RawHeader h = ReadHeader(header.data());
    *error = CheckSize(h.x, h.y, h.z, h.chunkSize);
    return error->empty() ? kHeaderBytes + CellCount(h) : 0;
}

WorldFileResult WorldFile::DecodeContent(std::span<const uint8_t> content) {
    if (content.size() < kHeaderBytes) {
        return Failure("content ends after " + std::to_string(content.size()) + " of the " +
                       std::to_string(kHeaderBytes) + " header bytes");
    }
    RawHeader h = ReadHeader(content.data());
    if (std::string e = CheckSize(h.x, h.y, h.z, h.chunkSize); !e.empty()) return Failure(e);
    size_t cells = CellCount(h);
    if (content.size() - kHeaderBytes < cells) {
        return Failure("content ends after " + std::to_string(content.size() - kHeaderBytes) + " of " +
                       std::to_string(cells) + " cells");
    }
    return FromFileOrder(h, content.data() + kHeaderBytes);
}

WorldFileResult WorldFile::Decode(std::span<const uint8_t> file) {
    Inflater in(file);
    uint8_t head[kHeaderBytes];
    size_t got = in.Read(head, kHeaderBytes);
    if (!in.error().empty()) return Failure(in.error());
    if (got < kHeaderBytes) {
        return Failure("content ends after " + std::to_string(got) + " of the " + std::to_string(kHeaderBytes) +
                       " header bytes");
    }
    RawHeader h = ReadHeader(head);
    if (std::string e = CheckSize(h.x, h.y, h.z, h.chunkSize); !e.empty()) return Failure(e);

    size_t cells = CellCount(h);
    // Deflate packs at most 1032 bytes into one. A file too short to hold the cells it
    // announces is refused before they get any memory: otherwise a few bytes naming the
    // largest world would have us allocate and clear 256 MiB first.
    if ((kHeaderBytes + cells) / kMaxDeflateRatio > file.size()) {
        return Failure("file of " + std::to_string(file.size()) + " bytes is too short to hold " +
                       std::to_string(cells) + " cells");
    }
    std::vector<uint8_t> body(cells);
    got = in.Read(body.data(), cells);
    if (!in.error().empty()) return Failure(in.error());
    if (got < cells) {
        return Failure("content ends after " + std::to_string(got) + " of " + std::to_string(cells) + " cells");
    }
    // The stream must end right here, trailer checked; more content means the header
    // and the cells disagree.
    uint8_t extra = 0;
    if (in.Read(&extra, 1) > 0) return Failure("content holds more bytes than its " + std::to_string(cells) + " cells");
    if (!in.error().empty()) return Failure(in.error());
    if (!in.ended()) return Failure("compressed data ends early");
    return FromFileOrder(h, body.data());
}

bool WorldFile::ReadBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) {
        *error = "file not found";
        return false;
    }
    if (!fs::is_regular_file(st)) {
        *error = "not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        *error = "read failed";
        return false;
    }
    return true;
}

namespace {

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;  // no progress and no reason given
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

void SyncDirectory(const fs::path& dir) {
    // Makes the rename itself survive a crash; a failure here loses nothing already written.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void WorldFile::RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(file.parent_path(), ec)) {
        if (IsTempName(e.path().filename().string(), file.filename().string())) fs::remove(e.path(), ec);
    }
}

bool WorldFile::IsTempName(const std::string& fileName, const std::string& targetName) {
    const std::string prefix = targetName + kTempInfix;
    return fileName.size() == prefix.size() + 6 && fileName.starts_with(prefix);
}

bool WorldFile::WriteAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error,
                            int* errorNumber) {
    fs::path target(path);
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // A name of this write's own: two writers of one file (two games on one folder,
    // the tool beside the game) never take or rename each other's temporary.
    std::string temp = path + kTempInfix + "XXXXXX";
    // Reports what failed with errno as that step left it, and removes the partial file.
    auto fail = [&](const std::string& what, int fd) {
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        *error = what + ": " + std::strerror(err);
        if (errorNumber) *errorNumber = err;
        return false;
    };

    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        *error = "cannot create " + temp + ": " + std::strerror(err);
        if (errorNumber) *errorNumber = err;
        return false;
    }
    // mkostemp makes the file private; a world file is as readable as any other.
    ::fchmod(fd, 0644);
    if (!WriteAll(fd, bytes)) return fail("cannot write " + temp, fd);
    if (::fsync(fd) != 0) return fail("cannot sync " + temp, fd);
    if (::close(fd) != 0) return fail("cannot close " + temp, -1);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename " + temp + " to " + path, -1);
    SyncDirectory(dir);
    pf::DataSync::Flush();
    return true;
}
