#include "platform/render/gl/GlSceneTarget.h"

namespace deepshaft
{
namespace
{
GLuint makeRenderbuffer(GLenum format, glm::ivec2 size, int samples)
{
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    return buffer;
}
} // namespace

GlSceneTarget::~GlSceneTarget()
{
    release();
}

// Can run on an empty or half-built target, since GL ignores the name 0 in deletes. The sample
// count of -1 marks that nothing is allocated.
void GlSceneTarget::release()
{
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteFramebuffers(1, &resolveFramebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &resolveColor_);
    framebuffer_ = color_ = depth_ = resolveFramebuffer_ = resolveColor_ = 0;
    size_ = glm::ivec2(0);
    samples_ = -1;
}

bool GlSceneTarget::ensure(glm::ivec2 size, int samples)
{
    // This path leaves the framebuffer binding untouched, while a rebuild ends with the window's
    // bound, so callers must still call bind().
    if (framebuffer_ != 0 && size == size_ && samples == samples_)
        return true;
    release();

    // 1. Colour and depth to draw into.
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    color_ = makeRenderbuffer(GL_RGBA8, size, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    depth_ = makeRenderbuffer(GL_DEPTH_COMPONENT24, size, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // 2. Samples are resolved into a plain buffer of the same format first: a multisampled copy must keep
    //    the size and the format, and the window's format is the driver's choice.
    if (complete && samples > 0)
    {
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        resolveColor_ = makeRenderbuffer(GL_RGBA8, size, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
    {
        // Drops the partial target, so framebuffer_ is 0 again and the next ensure() tries afresh.
        // The caller can draw to the window instead.
        release();
        return false;
    }
    size_ = size;
    samples_ = samples;
    return true;
}

void GlSceneTarget::bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void GlSceneTarget::present(glm::ivec2 windowSize) const
{
    GLuint source = framebuffer_;
    if (samples_ > 0)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFramebuffer_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const GLenum filter = size_ == windowSize ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT, filter);

    // Nothing drawn here is needed again: the next frame clears it. A tiled GPU then keeps the samples and the
    // depth on chip instead of writing them back.
    const GLenum drawn[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, drawn);
    if (samples_ > 0)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, drawn);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
} // namespace deepshaft
