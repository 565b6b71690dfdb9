/*
 * Copies the back buffer into an Image and saves it as a PNG, giving an empty image when the size
 * is not positive or no context exists.
 */
#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>

#include "platform/render/GlContext.h"

namespace pf {

Image ReadBackBuffer(int width, int height) {
    if (width <= 0 || height <= 0 || GlContext::CurrentEpoch() == 0) return Image{};
    Image image(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, matching the image's tight byte layout.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.bytes().data());
    std::vector<uint8_t>& bytes = image.bytes();
    // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on.
    for (size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
    return image;
}

bool SaveScreenshot(const std::string& path, int width, int height, std::string* err) {
    if (GlContext::CurrentEpoch() == 0) {
        if (err) *err = "no GL context to read a screenshot from";
        return false;
    }
    return SavePng(ReadBackBuffer(width, height), path, err);
}

} // namespace pf
