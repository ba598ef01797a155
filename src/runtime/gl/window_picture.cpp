#include "runtime/gl/window_picture.h"

#include <algorithm>
#include <cmath>

namespace Engine::Runtime {

PixelSize ScaledPictureSize(PixelSize window, float scale) {
    const float s = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.0f, 1.0f);
    auto scaled = [s](int pixels) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * s)));
    };
    return {scaled(window.width), scaled(window.height)};
}

WindowPicture::~WindowPicture() {
    Release();
}

void WindowPicture::Release() {
    if (framebuffer_) {
        glDeleteFramebuffers(1, &framebuffer_);
        GLuint buffers[] = {color_, depth_};
        glDeleteRenderbuffers(2, buffers);
    }
    framebuffer_ = color_ = depth_ = 0;
    size_ = {};
    samples_ = 0;
}

void WindowPicture::Prepare(PixelSize window, int samples, float scale) {
    const PixelSize size = ScaledPictureSize(window, scale);
    const bool scaled = size.width != window.width || size.height != window.height;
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
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8,
                                     size.width, size.height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0,
                                     GL_DEPTH_COMPONENT24, size.width, size.height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

bool WindowPicture::CopyToWindow(PixelSize window) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    while (glGetError() != GL_NO_ERROR) {
    }
    // Samples resolve pixel for pixel; a smaller picture is filtered up to the window's size.
    glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, window.width, window.height,
                      GL_COLOR_BUFFER_BIT, samples_ > 1 ? GL_NEAREST : GL_LINEAR);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace Engine::Runtime
