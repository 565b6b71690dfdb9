#pragma once
// The game's shaders are written as GLSL 3.30 core. WebGL 2 takes GLSL ES 3.00,
// which differs for them only in the version line and in fragment stages needing a
// default float precision. Every shader passes through ForCurrentGl on its way to
// the driver, so a new shader needs no second copy.
#include <string>
#include <string_view>

namespace pf {

class GlslDialect {
public:
    enum class Stage { Vertex, Fragment };
    // The source rewritten as GLSL ES 3.00: a leading "#version 330 core" (or any
    // #version line) becomes "#version 300 es", and fragment stages get
    // "precision highp float;" right after it. A source without a #version line gets one.
    static std::string ToEs300(std::string_view source, Stage stage);
    // The source as the running build's GL wants it: unchanged on the desktop,
    // ToEs300 in the browser.
    static std::string ForCurrentGl(std::string_view source, Stage stage);
    // The #version line the current GL takes (for ImGui's own shaders).
    static const char* VersionLine();
};

} // namespace pf
