/*
 * Compiles and links a pair of shader stages and owns the resulting GL program id. build() gets
 * both sources, compiles the vertex stage, then the fragment stage, then links, and returns at the
 * first failure with an error naming the shader. An id of 0 marks an empty or moved-from object,
 * so a program has one owner to delete it.
 */
#include "platform/render/gl/GlProgram.h"

#include <array>
#include <utility>

namespace deepshaft
{
namespace
{
// GL's log length includes the terminating null. A length of 0 still gets a one-byte buffer, and
// returning through c_str() drops the null and anything after it.
std::string shaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.c_str();
}

// Compiles one stage; returns 0 and fills `error` on failure.
GLuint compile(GLenum stage, const std::string& source, std::string& error)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    error = shaderLog(shader);
    glDeleteShader(shader);
    return 0;
}
} // namespace

GlProgram::~GlProgram()
{
    if (id_ != 0)
        glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept
{
    if (this != &other)
    {
        // The program held so far is deleted before its id is overwritten, or it would leak; the
        // exchange then leaves `other` at 0 so its destructor deletes nothing.
        if (id_ != 0)
            glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Result<GlProgram> GlProgram::build(const char* name, std::string_view vertexFile, std::string_view fragmentFile,
                                   const std::vector<ShaderSwitch>& switches)
{
    Result<std::array<std::string, 2>> sources = programSources(vertexFile, fragmentFile, switches);
    if (!sources)
        return Error{std::string("shader ") + name + ": " + sources.error()};
    std::string error;
    const GLuint vertex = compile(GL_VERTEX_SHADER, sources.value()[0], error);
    if (vertex == 0)
        return Error{std::string("shader ") + name + ", vertex stage: " + error};
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, sources.value()[1], error);
    if (fragment == 0)
    {
        // The vertex shader has compiled by now and no object owns it, so this early return has to
        // delete it.
        glDeleteShader(vertex);
        return Error{std::string("shader ") + name + ", fragment stage: " + error};
    }

    GlProgram program;
    program.id_ = glCreateProgram();
    glAttachShader(program.id_, vertex);
    glAttachShader(program.id_, fragment);
    glLinkProgram(program.id_);
    // Attached shaders are only marked for deletion here and go when the program does, so neither
    // outcome of the link has to clean them up.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id_, GL_LINK_STATUS, &ok);
    // On this path the local `program` goes out of scope, and its destructor deletes the unlinked
    // id.
    if (ok != GL_TRUE)
    {
        GLint length = 0;
        glGetProgramiv(program.id_, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program.id_, length, nullptr, log.data());
        return Error{std::string("shader ") + name + ", link: " + log.c_str()};
    }
    return program;
}
} // namespace deepshaft
