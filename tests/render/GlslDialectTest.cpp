/*
 * Checks the text rewrite that turns desktop GLSL 330 sources into GLSL ES 300, without compiling
 * any shader. A table compares small sources with their exact output, and a second test runs the
 * renderer's own scene shaders through the same call.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/GlslDialect.h"
#include "platform/render/SceneShaders.h"

using pf::GlslDialect;

namespace {

struct Case {
    const char* name;
    const char* source;
    GlslDialect::Stage stage;
    const char* expected;
};

} // namespace

TEST(GlslDialectTest, RewritesTheVersionLineAndGivesFragmentsAPrecision) {
    // Blank lines before the directive disappear with it, and the replacement ends in a bare
    // newline even if the old line ended in CRLF or in nothing. Later lines keep their own
    // endings.
    const Case cases[] = {
        {"vertex", "#version 330 core\nin vec3 p;\nvoid main() {}\n", GlslDialect::Stage::Vertex,
         "#version 300 es\nin vec3 p;\nvoid main() {}\n"},
        {"fragment", "#version 330 core\nout vec4 c;\nvoid main() {}\n", GlslDialect::Stage::Fragment,
         "#version 300 es\nprecision highp float;\nout vec4 c;\nvoid main() {}\n"},
        {"blank lines before the directive", "\n  #version 330 core\nvoid main() {}\n", GlslDialect::Stage::Vertex,
         "#version 300 es\nvoid main() {}\n"},
        {"CRLF line ends", "#version 330 core\r\nvoid main() {}\r\n", GlslDialect::Stage::Fragment,
         "#version 300 es\nprecision highp float;\nvoid main() {}\r\n"},
        {"no version line", "void main() {}\n", GlslDialect::Stage::Fragment,
         "#version 300 es\nprecision highp float;\nvoid main() {}\n"},
        {"only a version line", "#version 330 core", GlslDialect::Stage::Vertex, "#version 300 es\n"},
        // A #version further down is not the directive (and a comment naming it stays).
        {"a later mention", "// needs #version 330\nvoid main() {}\n", GlslDialect::Stage::Vertex,
         "#version 300 es\n// needs #version 330\nvoid main() {}\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlslDialect::ToEs300(c.source, c.stage), c.expected) << c.name;
    }
}

TEST(GlslDialectTest, SceneShadersKeepTheirBodyAndLoseTheDesktopVersion) {
    for (const char* source : {pf::shaders::kSceneVertex, pf::shaders::kSceneFragment}) {
        const std::string src(source);
        // Both sources go through as fragments, since only the header and the untouched body are
        // checked here.
        const std::string es = GlslDialect::ToEs300(src, GlslDialect::Stage::Fragment);
        // This searches the whole text, so the word must not appear in the shader bodies either,
        // not even in a comment.
        EXPECT_EQ(es.find("core"), std::string::npos);
        // rfind gives the last occurrence; if that is at 0, there is no other.
        EXPECT_EQ(es.rfind("#version"), 0u) << "one directive, first";
        const std::string body = src.substr(src.find('\n') + 1);
        // Comparing only the end leaves room for the precision line between the directive and the
        // body.
        EXPECT_TRUE(es.ends_with(body));
    }
}
