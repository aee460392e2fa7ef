// The renderer's GLSL files (shaders/*.glsl), built into the program by cmake/EmbedShaders.cmake and found
// by file name. Each file is a whole shader stage that starts with its #version line, so glslangValidator
// checks the files as they are (scripts/check-shaders.py). A file lists the switches its variants are built
// with, one comment line each, "// variant NAME V1 V2 ...": the program is built with every switch of its
// two stages defined to one of its values, right after the #version line.
#pragma once
#include "platform/core/Result.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace deepshaft
{
namespace embedded
{
struct ShaderFile
{
    const char* name; // file name without its folder, "mesh.frag.glsl"
    const char* text;
    std::size_t size;
};
} // namespace embedded

// One switch of a program variant, written `#define NAME VALUE` into both stages.
struct ShaderSwitch
{
    std::string name;
    int value = 0;
};

// A switch a file declares, with the values it may take.
struct ShaderVariant
{
    std::string name;
    std::vector<int> values;
};

// The text of a built-in shader file; empty when there is none of that name.
std::string_view shaderFile(std::string_view name);
// The switches a shader's text declares, in order.
std::vector<ShaderVariant> declaredVariants(std::string_view text);
// The two stages of one program variant, ready to compile: every switch the two files declare must be given
// once, with one of its declared values, and nothing else; the error names what is missing or wrong.
Result<std::array<std::string, 2>> programSources(std::string_view vertexFile, std::string_view fragmentFile,
                                                  const std::vector<ShaderSwitch>& switches);
} // namespace deepshaft
