// A linked GLES 3.0 shader program made from two of the built-in GLSL files (ShaderFiles.h).
#pragma once
#include "platform/core/Result.h"
#include "platform/render/gl/ShaderFiles.h"

#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <vector>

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

    // Compiles and links the variant of the two files that `switches` picks (every switch the files declare,
    // each to one of its values); the error names the stage and carries the driver's log.
    static Result<GlProgram> build(const char* name, std::string_view vertexFile, std::string_view fragmentFile,
                                   const std::vector<ShaderSwitch>& switches = {});

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

  private:
    GLuint id_ = 0;
};
} // namespace deepshaft
