/*
 * Keeps fixed quad corners and a growable instance buffer under one vertex array, and draws runs
 * of instances from them. init() comes first; upload() then fills the buffer and records the
 * stride, which draw() needs to find a run's first byte.
 */
#include "platform/render/gl/GlQuadInstances.h"

#include <algorithm>

namespace deepshaft
{
GlQuadInstances::~GlQuadInstances()
{
    // GL ignores the name 0, so an object that never ran init() deletes nothing.
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
}

void GlQuadInstances::init(const std::array<float, 8>& corners, int vec4sPerInstance)
{
    attributes_ = vec4sPerInstance;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &cornerBuffer_);
    glGenBuffers(1, &instanceBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Instance attributes advance once per instance; their pointers are set per draw.
    for (int a = 1; a <= attributes_; ++a)
    {
        glEnableVertexAttribArray(static_cast<GLuint>(a));
        glVertexAttribDivisor(static_cast<GLuint>(a), 1);
    }
    glBindVertexArray(0);
}

void GlQuadInstances::upload(const void* instances, std::size_t count, std::size_t stride)
{
    stride_ = stride;
    const std::size_t bytes = count * stride;
    if (bytes == 0)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (bytes > capacityBytes_)
    {
        // Growth at least doubles: from 1000 bytes, a 1100-byte upload gives 2000, and a 5000-byte
        // one gives 5000. Reallocating drops the old contents, which the write below replaces.
        capacityBytes_ = std::max(bytes, capacityBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances);
}

void GlQuadInstances::draw(std::size_t first, std::size_t count) const
{
    if (count == 0)
        return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // GLES 3.0 has no base instance: a run after the first starts at an offset in the instance pointers.
    const std::size_t base = first * stride_;
    // Each pointer call records the buffer bound just above. With a stride of 32 and `first` at 3,
    // base is 96, so attribute 1 starts at byte 96 and attribute 2 at 112.
    for (int a = 1; a <= attributes_; ++a)
        glVertexAttribPointer(static_cast<GLuint>(a), 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride_),
                              reinterpret_cast<const void*>(base + static_cast<std::size_t>(a - 1) * 16));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}
} // namespace deepshaft
