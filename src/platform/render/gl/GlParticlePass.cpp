/*
 * Packs the frame's particles into instance data and draws them with one instanced triangle strip.
 * init() has to succeed first: it links the program, looks up the uniform locations that draw()
 * fills, and creates the quad's buffers. Each draw() rebuilds the sprite list, uploads it and sets
 * the uniforms again.
 */
#include "platform/render/gl/GlParticlePass.h"

#include <algorithm>
#include <cstddef>

namespace deepshaft
{

Result<void> GlParticlePass::init()
{
    auto program = GlProgram::build("particles", "particle.vert.glsl", "particle.frag.glsl");
    if (!program)
        return Error{program.error()};
    program_ = std::move(program.value());
    uViewProjection_ = program_.uniform("uViewProjection");
    uCameraRight_ = program_.uniform("uCameraRight");
    uCameraUp_ = program_.uniform("uCameraUp");
    uCameraPosition_ = program_.uniform("uCameraPosition");
    uFogColor_ = program_.uniform("uFogColor");
    uTint_ = program_.uniform("uTint");
    uFogRange_ = program_.uniform("uFogRange");

    // The 2 matches SpriteData's two vec4 members, which arrive as attributes 1 and 2; another
    // member there needs this count raised too.
    quads_.init({-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f}, 2); // the strip's corners
    return {};
}

void GlParticlePass::draw(const RenderFrame& frame, RenderStats& stats, const SceneTint& tint)
{
    if (frame.particles.empty())
        return;
    // The list is a member because clear() keeps its capacity, so a steady particle count needs no
    // new allocation.
    std::vector<SpriteData>& sprites = sprites_;
    sprites.clear();
    for (const ParticleSprite& p : frame.particles)
        sprites.push_back({glm::vec4(p.position, p.size), p.color});

    quads_.upload(sprites.data(), sprites.size(), sizeof(SpriteData));

    // glUniform calls write to the program in use, so this has to come before them.
    program_.use();
    const glm::mat4 viewProjection = frame.projection * frame.view;
    // The view matrix's first two rows are the camera's right and up axes in world space.
    const glm::vec3 right{frame.view[0][0], frame.view[1][0], frame.view[2][0]};
    const glm::vec3 up{frame.view[0][1], frame.view[1][1], frame.view[2][1]};
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(uCameraRight_, 1, &right[0]);
    glUniform3fv(uCameraUp_, 1, &up[0]);
    glUniform3fv(uCameraPosition_, 1, &frame.cameraPosition[0]);
    glUniform4fv(uFogColor_, 1, &frame.fogColor[0]);
    glUniform2f(uFogRange_, frame.fogStart, frame.fogEnd);
    glUniform4f(uTint_, tint.added.r, tint.added.g, tint.added.b, tint.kept);

    // The strip's winding depends on the view; sprites must never be culled.
    glDisable(GL_CULL_FACE);
    quads_.draw(0, sprites.size());
    glEnable(GL_CULL_FACE);
    ++stats.drawCalls;
    stats.particles += static_cast<int>(sprites.size());
}
} // namespace deepshaft
