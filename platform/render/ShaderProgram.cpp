/*
 * Builds a GL program from two shader sources plus a set of defines, and owns its handle. Build
 * splices in the defines, adapts each source to the current GL dialect, compiles and links; any
 * failure fills err and leaves the object empty. The handle is stored with its context's epoch, so
 * it stops being valid once the context changes.
 */
#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include "platform/render/GlContext.h"
#include "platform/render/GlslDialect.h"

namespace pf {

namespace {

// Splices the defines in after the source's first line, which must be #version.
std::string WithDefines(std::string_view source, std::string_view defines) {
    const size_t eol = source.find('\n');
    // Keeps the newline with the first line. A source without one is taken whole, and the defines
    // follow it directly.
    std::string out(source.substr(0, eol == std::string_view::npos ? source.size() : eol + 1));
    out += defines;
    out += '\n';
    if (eol != std::string_view::npos) out += source.substr(eol + 1);
    return out;
}

// Returns 0 on failure, with the driver's log in err and the shader already deleted.
GLuint Compile(GLenum stage, const std::string& source, std::string* err) {
    GLuint shader = glCreateShader(stage);
    const std::string dialect = GlslDialect::ForCurrentGl(
        source, stage == GL_FRAGMENT_SHADER ? GlslDialect::Stage::Fragment : GlslDialect::Stage::Vertex);
    const char* text = dialect.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // Drivers may report length 0 for an empty log; one byte at least leaves room for the
    // terminator.
    std::string log(size_t(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    if (err) *err = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.c_str();
    glDeleteShader(shader);
    return 0;
}

} // namespace

ShaderProgram::~ShaderProgram() { Release(); }

bool ShaderProgram::Build(std::string_view vertex, std::string_view fragment, std::string_view defines,
                          std::string* err) {
    // The old program goes first, so a failed rebuild does not leave it in use.
    Release();
    GLuint vs = Compile(GL_VERTEX_SHADER, WithDefines(vertex, defines), err);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, WithDefines(fragment, defines), err);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion; they go when the program itself is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        if (err) *err = std::string("shader link: ") + log;
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    epoch_ = GlContext::CurrentEpoch();
    return true;
}

void ShaderProgram::Release() {
    // A handle from an older context is dropped without a GL call, since its number may now belong
    // to another program.
    if (program_ != 0 && epoch_ == GlContext::CurrentEpoch()) glDeleteProgram(program_);
    program_ = 0;
    epoch_ = 0;
}

bool ShaderProgram::valid() const { return program_ != 0 && epoch_ == GlContext::CurrentEpoch(); }

int ShaderProgram::Uniform(const char* name) const {
    // -1 also comes back for a uniform the compiler removed as unused, and setting location -1
    // does nothing.
    return program_ ? glGetUniformLocation(program_, name) : -1;
}

} // namespace pf
