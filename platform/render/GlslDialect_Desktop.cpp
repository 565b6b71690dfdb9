#include "platform/render/GlslDialect.h"

namespace pf {

// OpenGL 3.3 core, what the shaders are written for.
std::string GlslDialect::ForCurrentGl(std::string_view source, Stage) { return std::string(source); }

const char* GlslDialect::VersionLine() { return "#version 330 core"; }

} // namespace pf
