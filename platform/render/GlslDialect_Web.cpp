/*
 * Sends each shader through the ES 3.00 rewrite and reports the matching version line.
 */
#include "platform/render/GlslDialect.h"

namespace pf {

// WebGL 2.
std::string GlslDialect::ForCurrentGl(std::string_view source, Stage stage) { return ToEs300(source, stage); }

const char* GlslDialect::VersionLine() { return "#version 300 es"; }

} // namespace pf
