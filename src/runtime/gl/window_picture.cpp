/*
 * Keeps an offscreen framebuffer for a picture that is smaller than the window or multisampled,
 * and copies it to the window. Create comes first, since it builds what the scaled copy draws
 * with. Prepare then makes, keeps or drops the framebuffer, and CopyToWindow picks its path by the
 * kind of colour store: a texture is drawn up with filtering, a multisampled renderbuffer is
 * resolved by a blit.
 */
#include "runtime/gl/window_picture.h"

#include <algorithm>
#include <cmath>

#include "runtime/gl/scene_shaders.h"

namespace Engine::Runtime {

// 1280 by 720 at 0.75 gives 960 by 540. A scale that is not finite counts as 1, and a side never
// falls below one pixel, so a scale of 0 still gives a size that can be allocated.
PixelSize ScaledPictureSize(PixelSize window, float scale) {
    const float s = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.0f, 1.0f);
    auto scaled = [s](int pixels) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * s)));
    };
    return {scaled(window.width), scaled(window.height)};
}

WindowPicture::~WindowPicture() {
    Release();
    if (emptyVertexArray_)
        glDeleteVertexArrays(1, &emptyVertexArray_);
}

bool WindowPicture::Create(bool gles, std::string& error) {
    if (!scaleUp_.Build(SceneShaders::kPictureVertex, SceneShaders::kPictureFragment, gles, error))
        return false;
    glGenVertexArrays(1, &emptyVertexArray_);
    return true;
}

// Without a framebuffer this only resets fields, so the destructor can call it in any state. The
// zeroed id is what tells Prepare to build anew.
void WindowPicture::Release() {
    if (framebuffer_) {
        glDeleteFramebuffers(1, &framebuffer_);
        if (color_)
            glDeleteRenderbuffers(1, &color_);
        if (colorTexture_)
            glDeleteTextures(1, &colorTexture_);
        glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = color_ = colorTexture_ = depth_ = 0;
    size_ = {};
    samples_ = 0;
}

// A newly made framebuffer is left bound, but one that is kept is not bound again, so callers
// cannot count on the binding.
void WindowPicture::Prepare(PixelSize window, int samples, float scale) {
    const PixelSize size = ScaledPictureSize(window, scale);
    const bool scaled = size.width != window.width || size.height != window.height;
    // Settled before the comparison below: a scaled picture asked for with 4 samples is stored as
    // 1, and comparing 4 with 1 would rebuild it on every call.
    if (scaled)
        samples = 1;
    const bool wanted = scaled || samples > 1;
    if (framebuffer_ && (!wanted || size.width != size_.width || size.height != size_.height ||
                         samples != samples_)) {
        Release();
    }
    if (!wanted || framebuffer_)
        return;
    size_ = size;
    samples_ = samples;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (scaled) {
        glGenTextures(1, &colorTexture_);
        glBindTexture(GL_TEXTURE_2D, colorTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_,
                               0);
    } else {
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.width,
                                         size.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    }
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Zero samples means plain storage, matching the texture; attachments that disagree on samples
    // leave the framebuffer incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0,
                                     GL_DEPTH_COMPONENT24, size.width, size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

bool WindowPicture::CopyToWindow(PixelSize window) const {
    // Drops errors left by earlier calls, so that the result speaks for this copy alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (colorTexture_) {
        DrawScaledUp(window);
        return glGetError() == GL_NO_ERROR;
    }
    return ResolveSamples(window);
}

bool WindowPicture::ResolveSamples(PixelSize window) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving samples cannot scale, so window has to be the size last given to Prepare.
    glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, window.width, window.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return glGetError() == GL_NO_ERROR;
}

void WindowPicture::DrawScaledUp(PixelSize window) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.width, window.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    scaleUp_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glUniform1i(scaleUp_.Uniform("uPicture"), 0);
    // The corners come from gl_VertexID, yet a core context still refuses to draw without a vertex
    // array bound.
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace Engine::Runtime
