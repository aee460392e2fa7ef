#include "platform/render/gl/GlShadowMap.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <cmath>

namespace deepshaft
{
GlShadowMap::~GlShadowMap()
{
    release();
}

void GlShadowMap::release()
{
    if (framebuffer_ != 0)
        glDeleteFramebuffers(1, &framebuffer_);
    if (texture_ != 0)
        glDeleteTextures(1, &texture_);
    framebuffer_ = 0;
    texture_ = 0;
}

void GlShadowMap::setSize(int texels)
{
    if (texels == size_ || texels <= 0)
        return;
    release();
    size_ = texels;
}

Result<void> GlShadowMap::ensure()
{
    if (framebuffer_ != 0)
        return {};
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size_, size_);
    // Comparison in the sampler with linear filtering: each tap is already a 2x2 filtered result.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        return Error{"shadow map framebuffer incomplete"};
    return {};
}

void GlShadowMap::aim(glm::vec3 center, glm::vec3 lightDirection, float radius)
{
    const float length = glm::length(lightDirection);
    const glm::vec3 dir = length > 0.0f ? lightDirection / length : glm::vec3(0.0f, -1.0f, 0.0f);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // A light view through the origin; the box around the centre is placed in it, snapped to texels.
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    glm::vec3 c = glm::vec3(view * glm::vec4(center, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(size_);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Casters are taken from half a reach toward the light: the character, its platform and the hazards
    // on it, but not the next platform up, whose shadow would darken the whole floor.
    box_ = {{c.x - radius, c.y - radius, c.z - 0.5f * radius}, {c.x + radius, c.y + radius, c.z + 1.5f * radius}};
    const glm::mat4 projection =
        glm::orthoLH_NO(box_.min.x, box_.max.x, box_.min.y, box_.max.y, box_.min.z, box_.max.z);
    lightView_ = view;
    radius_ = radius;
    lightViewProjection_ = projection * view;
}

void GlShadowMap::beginCasting() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}
} // namespace deepshaft
