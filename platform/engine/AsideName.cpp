/*
 * Builds an unused name beside a file from its path and the local time, counting up while the name
 * is taken.
 */
#include "platform/engine/AsideName.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace pf {

namespace {

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as taken.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

} // namespace

std::string AsideName(const std::string& path) {
    const std::string base = path + ".broken-" + TimeStamp();
    std::string target = base;
    for (int n = 2; Exists(target); ++n) target = base + "-" + std::to_string(n);
    return target;
}

} // namespace pf
