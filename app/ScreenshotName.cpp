/*
 * Turns a local time into a file stem, then adds .png and, if needed, a rising number until the
 * path is free.
 */
#include "app/ScreenshotName.h"

#include <cstdio>

#include "platform/engine/Paths.h"

std::string ScreenshotStem(const std::tm& local) {
    char buf[64];
    // std::tm counts years from 1900 and months from 0, so 124 and 0 print as 202401.
    std::snprintf(buf, sizeof buf, "cubeclaw-%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

std::string ScreenshotPath(const std::string& dir, const std::tm& local,
                           const std::function<bool(const std::string&)>& exists) {
    const std::string stem = pf::Paths::Join(dir, ScreenshotStem(local));
    std::string path = stem + ".png";
    for (int n = 2; exists(path); ++n) path = stem + "-" + std::to_string(n) + ".png";
    return path;
}
