// A linked GLES 3.0 shader program made from two sources written without their #version line;
// the "#version 300 es" header and float precision are prepended here for every shader.
#pragma once
#include "platform/core/Result.h"

#include <GLES3/gl3.h>

#include <string>

namespace deepshaft
{
class GlProgram
{
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; the error names the stage and carries the driver's log. `defines` ("#define X 1\n"
    // lines) goes after the header into both stages, so one source builds several specialised programs.
    static Result<GlProgram> build(const char* name, const char* vertexSource, const char* fragmentSource,
                                   const std::string& defines = {});

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

  private:
    GLuint id_ = 0;
};
} // namespace deepshaft
