/*
 * Filters a frame's blob shadow spots into per-instance data, uploads it and draws all the quads
 * with one call. A successful init must come before draw, which relies on the program, uniform
 * locations and quad corners set there.
 */
#include "platform/render/gl/GlBlobShadowPass.h"

#include <algorithm>

namespace deepshaft
{
Result<void> GlBlobShadowPass::init()
{
    auto program = GlProgram::build("blob shadows", "blob.vert.glsl", "blob.frag.glsl");
    if (!program)
        return Error{program.error()};
    program_ = std::move(program.value());
    uViewProjection_ = program_.uniform("uViewProjection");
    uCameraPosition_ = program_.uniform("uCameraPosition");
    uFogRange_ = program_.uniform("uFogRange");
    uTintAdded_ = program_.uniform("uTintAdded");
    quads_.init({-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f}, 2); // the strip's corners
    return {};
}

void GlBlobShadowPass::draw(const RenderFrame& frame, RenderStats& stats, const SceneTint& tint)
{
    // Clearing keeps the vector's capacity, so a frame with no more spots than an earlier one
    // allocates nothing here.
    spots_.clear();
    // Spots with zero or negative radius or strength are dropped; strength is capped at 1, so 1.7
    // is stored as 1.0.
    for (const BlobShadowSpot& spot : frame.blobShadows)
        if (spot.radius > 0.0f && spot.strength > 0.0f)
            spots_.push_back({glm::vec4(spot.centre, spot.radius), glm::vec4(std::min(spot.strength, 1.0f))});
    // Returning here leaves GL state and the draw count untouched.
    if (spots_.empty())
        return;
    quads_.upload(spots_.data(), spots_.size(), sizeof(SpotData));

    program_.use();
    const glm::mat4 viewProjection = frame.projection * frame.view;
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(uCameraPosition_, 1, &frame.cameraPosition[0]);
    glUniform2f(uFogRange_, frame.fogStart, frame.fogEnd);
    glUniform3fv(uTintAdded_, 1, &tint.added[0]);
    // Seen from above or below, the square must never be culled; pulled toward the camera so it never
    // fights the surface it lies on.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    quads_.draw(0, spots_.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Culling ends up enabled whatever its state was on entry.
    glEnable(GL_CULL_FACE);
    ++stats.drawCalls;
}
} // namespace deepshaft
