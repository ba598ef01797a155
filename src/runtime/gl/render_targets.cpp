/*
 * Keeps one offscreen framebuffer per id, with a colour texture that can be sampled later and a
 * depth renderbuffer. Bind creates it on first use and rebuilds it when the requested size
 * changes; Texture looks up the result.
 */
#include "runtime/gl/render_targets.h"

namespace Engine::Runtime {

RenderTargets::~RenderTargets() {
    for (auto& [id, t] : targets_)
        Destroy(t);
}

void RenderTargets::Destroy(Target& t) {
    if (t.framebuffer)
        glDeleteFramebuffers(1, &t.framebuffer);
    if (t.color)
        glDeleteTextures(1, &t.color);
    if (t.depth)
        glDeleteRenderbuffers(1, &t.depth);
    t = Target{};
}

void RenderTargets::Bind(int id, int width, int height) {
    Target& t = targets_[id];
    // Destroy resets the framebuffer name to 0, which leads straight into the build below. Texture
    // names handed out before a resize are no longer valid.
    if (t.framebuffer && (t.width != width || t.height != height))
        Destroy(t);
    if (!t.framebuffer) {
        t.width = width;
        t.height = height;
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The texture has a single level, and the default minifying filter expects mipmaps,
        // without which it could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &t.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
}

// Unlike Bind, this adds no entry: an unknown id gives 0.
GLuint RenderTargets::Texture(int id) const {
    auto it = targets_.find(id);
    return it == targets_.end() ? 0 : it->second.color;
}

}  // namespace Engine::Runtime
