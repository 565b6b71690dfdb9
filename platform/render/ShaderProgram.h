#pragma once
// A linked GLSL program. Variants of one source are made by prepending #defines
// after the #version line.
#include <string>
#include <string_view>

namespace pf {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Needs a current context. On failure returns false with the compiler's or
    // linker's log in *err.
    bool Build(std::string_view vertex, std::string_view fragment, std::string_view defines,
               std::string* err);
    void Release();

    // False once the context it was built in is gone.
    bool valid() const;
    unsigned handle() const { return program_; }
    // -1 when the uniform does not exist or was optimised out.
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
    unsigned epoch_ = 0;
};

} // namespace pf
