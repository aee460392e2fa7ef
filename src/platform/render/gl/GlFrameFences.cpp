#include "platform/render/gl/GlFrameFences.h"

namespace deepshaft
{
#ifndef __EMSCRIPTEN__
namespace
{
// One wait's timeout; waiting goes on until the fence signals (a lost context reports GL_WAIT_FAILED).
constexpr GLuint64 kWaitNanoseconds = 100'000'000;
} // namespace
#endif

GlFrameFences::~GlFrameFences()
{
    for (GLsync& fence : fences_)
        if (fence != nullptr)
            glDeleteSync(fence);
}

void GlFrameFences::waitForFrameSlot()
{
    GLsync& fence = fences_[next_];
    if (fence == nullptr)
        return;
#ifdef __EMSCRIPTEN__
    // WebGL allows no blocking wait; the browser paces frames itself, one per animation frame.
    glClientWaitSync(fence, 0, 0);
#else
    GLenum status = GL_TIMEOUT_EXPIRED;
    while (status == GL_TIMEOUT_EXPIRED)
        status = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
#endif
    glDeleteSync(fence);
    fence = nullptr;
}

void GlFrameFences::endFrame()
{
    GLsync& fence = fences_[next_];
    if (fence != nullptr)
        glDeleteSync(fence); // endFrame without a wait before it: this slot's frame is simply forgotten
    fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    next_ = (next_ + 1) % kFramesInFlight;
}
} // namespace deepshaft
