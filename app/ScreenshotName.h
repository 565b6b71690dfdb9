#pragma once
// Names a screenshot by the local time it was taken, so a folder of them sorts by
// time; two in the same second get -2, -3, ... rather than overwriting each other.
#include <ctime>
#include <functional>
#include <string>

// "cubeclaw-YYYYMMDD-HHMMSS", no extension.
std::string ScreenshotStem(const std::tm& local);

// The first free path in `dir` for a shot taken at `local`; `exists` says whether
// a path is already taken (the file system in the game, a set in tests).
std::string ScreenshotPath(const std::string& dir, const std::tm& local,
                           const std::function<bool(const std::string&)>& exists);
