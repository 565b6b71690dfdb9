#pragma once
// Reads what has been drawn into the back buffer. Call before SwapBuffers: after
// a swap the back buffer's contents are undefined.
#include <string>

#include "platform/render/Image.h"

namespace pf {

// The lower-left width x height pixels, bottom row first, alpha forced to 255 so
// the picture is what the player sees whatever the frame's alpha held.
Image ReadBackBuffer(int width, int height);

// Writes the back buffer as an upright PNG.
bool SaveScreenshot(const std::string& path, int width, int height, std::string* err);

} // namespace pf
