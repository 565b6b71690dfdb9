/*
 * Judges a path by its status and size, then reads it under the same cap. TextFileProblem never
 * opens the file, so a pipe or device is turned down before a read could block; ReadTextFile calls
 * it first and still counts bytes itself. Reasons are worded to follow a file name, and *text is
 * set only on success.
 */
#include "platform/engine/TextFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace pf {

namespace {
std::string TooBig(std::uintmax_t size, std::uintmax_t maxBytes) {
    return "is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
}
} // namespace

std::string TextFileProblem(const std::string& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    // Tested before ec, which a missing file may set too; otherwise it would get the general
    // "cannot be read" answer.
    if (st.type() == fs::file_type::not_found) return "does not exist";
    if (ec) return "cannot be read: " + ec.message();
    if (st.type() == fs::file_type::directory) return "is a folder, not a file";
    if (st.type() != fs::file_type::regular) return "is not a regular file (a device, a pipe or a socket)";
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return "cannot be read: " + ec.message();
    if (size > maxBytes) return TooBig(size, maxBytes);
    return "";
}

bool ReadTextFile(const std::string& path, std::uintmax_t maxBytes, std::string* text, std::string* error) {
    if (std::string problem = TextFileProblem(path, maxBytes); !problem.empty()) {
        *error = problem;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot be opened";
        return false;
    }
    // In pieces, so a file that grows while it is read stops at the cap.
    std::string data;
    char piece[1 << 16];
    // The last, short read fails but still delivers bytes, hence the gcount test: 70000 bytes come
    // as 65536, then 4464, then nothing.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        data.append(piece, size_t(in.gcount()));
        if (data.size() > maxBytes) {
            *error = "grew past the " + std::to_string(maxBytes) + " bytes allowed while it was read";
            return false;
        }
    }
    // Reaching the end sets the fail bit as well, so only the bad bit tells a real read error.
    if (in.bad()) {
        *error = "cannot be read";
        return false;
    }
    *text = std::move(data);
    return true;
}

} // namespace pf
