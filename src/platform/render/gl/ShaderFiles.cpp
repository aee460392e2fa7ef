/*
 * Finds embedded GLSL texts by file name and assembles the two stage sources of a program variant.
 * A request enters at programSources, which fetches both texts, gathers the switches their comment
 * lines declare, checks the given switches against them, and splices one block of define lines
 * into both stages. The embedded table is only read and nothing is kept between calls, so a failed
 * request leaves no trace and its Error carries the reason.
 */
#include "platform/render/gl/ShaderFiles.h"

#include <algorithm>
#include <sstream>

namespace deepshaft
{
namespace embedded
{
extern const ShaderFile shaderFiles[];
extern const std::size_t shaderFileCount;
} // namespace embedded

namespace
{
// The trailing space is part of the mark, so a line starting "// variants" does not match.
constexpr std::string_view kVariantMark = "// variant ";

const ShaderVariant* findVariant(const std::vector<ShaderVariant>& variants, const std::string& name)
{
    const auto it =
        std::find_if(variants.begin(), variants.end(), [&](const ShaderVariant& v) { return v.name == name; });
    // The pointer leads into the caller's vector and dangles once that vector grows, so
    // programSources keeps one only after its list is complete.
    return it == variants.end() ? nullptr : &*it;
}

// The text with the switches defined after its first line, which must be the #version line.
Result<std::string> specialised(std::string_view fileName, std::string_view text, const std::string& defines)
{
    const std::size_t end = text.find('\n');
    if (text.rfind("#version", 0) != 0 || end == std::string_view::npos)
        return Error{"shader file " + std::string(fileName) + " does not start with its #version line"};
    // GLSL lets only comments and white space precede #version, so the defines go below it.
    // Keeping the newline at end puts the first define on its own line.
    std::string out(text.substr(0, end + 1));
    out += defines;
    out += text.substr(end + 1);
    return out;
}
} // namespace

std::string_view shaderFile(std::string_view name)
{
    for (std::size_t i = 0; i < embedded::shaderFileCount; ++i)
        if (name == embedded::shaderFiles[i].name)
            return {embedded::shaderFiles[i].text, embedded::shaderFiles[i].size};
    return {};
}

std::vector<ShaderVariant> declaredVariants(std::string_view text)
{
    std::vector<ShaderVariant> variants;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind(kVariantMark, 0) != 0)
            continue;
        std::istringstream words(line.substr(kVariantMark.size()));
        ShaderVariant variant;
        words >> variant.name;
        // Reading stops at the first word that is not a whole number: "// variant LIT 0 1 x 2"
        // yields 0 and 1. A name without values is still declared, but then programSources accepts
        // no value for it.
        for (int value = 0; words >> value;)
            variant.values.push_back(value);
        if (!variant.name.empty())
            variants.push_back(std::move(variant));
    }
    return variants;
}

Result<std::array<std::string, 2>> programSources(std::string_view vertexFile, std::string_view fragmentFile,
                                                  const std::vector<ShaderSwitch>& switches)
{
    // 1. Both files, and the switches either declares (a name in both is one switch).
    const std::array<std::string_view, 2> names{vertexFile, fragmentFile};
    std::array<std::string_view, 2> texts;
    std::vector<ShaderVariant> declared;
    for (std::size_t stage = 0; stage < 2; ++stage)
    {
        texts[stage] = shaderFile(names[stage]);
        // An embedded file with no text is reported the same way as an unknown name.
        if (texts[stage].empty())
            return Error{"no shader file " + std::string(names[stage])};
        // For a name in both files the vertex file's values count: with 0 1 there and 0 1 2 in the
        // fragment file, 2 is refused.
        for (ShaderVariant& v : declaredVariants(texts[stage]))
            if (findVariant(declared, v.name) == nullptr)
                declared.push_back(std::move(v));
    }

    // 2. Each switch given once, declared, with a declared value; none left out.
    std::string defines;
    const std::string program = std::string(vertexFile) + " + " + std::string(fragmentFile);
    for (std::size_t i = 0; i < switches.size(); ++i)
    {
        const ShaderSwitch& s = switches[i];
        const ShaderVariant* variant = findVariant(declared, s.name);
        if (variant == nullptr)
            return Error{"shader " + program + " has no switch " + s.name};
        if (std::find(variant->values.begin(), variant->values.end(), s.value) == variant->values.end())
            return Error{"shader " + program + ": switch " + s.name + " cannot be " + std::to_string(s.value)};
        // A repeat is refused even when both values agree.
        for (std::size_t j = 0; j < i; ++j)
            if (switches[j].name == s.name)
                return Error{"shader " + program + ": switch " + s.name + " given twice"};
        defines += "#define " + s.name + " " + std::to_string(s.value) + "\n";
    }
    // The loop above proved that each given switch is declared; this one proves the reverse, so
    // the two sets of names match.
    for (const ShaderVariant& v : declared)
        if (std::none_of(switches.begin(), switches.end(), [&](const ShaderSwitch& s) { return s.name == v.name; }))
            return Error{"shader " + program + ": switch " + v.name + " not given"};

    // 3. The stages with the switches after their #version lines.
    std::array<std::string, 2> sources;
    for (std::size_t stage = 0; stage < 2; ++stage)
    {
        // Both stages get the whole block, including switches that only the other one declares.
        Result<std::string> text = specialised(names[stage], texts[stage], defines);
        if (!text)
            return Error{text.error()};
        sources[stage] = std::move(text.value());
    }
    return sources;
}
} // namespace deepshaft
