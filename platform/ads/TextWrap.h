#pragma once
// Ad texts come from a file and the labels do not wrap: this breaks a text into
// lines at spaces so that each fits `width` pixels in the GUI font at `fontSize`.
// A word longer than the width keeps a line of its own.
#include <string>
#include <string_view>

namespace pf {

std::string WrapToWidth(std::string_view text, float width, float fontSize);

} // namespace pf
