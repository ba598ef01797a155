// The window's 3D picture where it is not drawn straight into the window: multisampled for smooth
// edges, or drawn smaller than the window and scaled up with filtering, so that the fill of the
// 3D view shrinks while the interface, drawn over it at the window's size, stays sharp.
#pragma once

#include <epoxy/gl.h>

#include <string>

#include "runtime/gl/shader.h"
#include "runtime/window.h"

namespace Engine::Runtime {

// The size the 3D view is drawn at for a window and a render scale (at most 1, at least a pixel).
PixelSize ScaledPictureSize(PixelSize window, float scale);

class WindowPicture {
  public:
    WindowPicture() = default;
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // Builds the program that draws a scaled picture into the window.
    bool Create(bool gles, std::string& error);
    // Makes, resizes or lets go of the picture. A scaled picture is drawn with one sample: the
    // driver cannot scale while it resolves samples, and scaling up softens the edges anyway.
    void Prepare(PixelSize window, int samples, float scale);
    // The framebuffer the window's views draw into: 0, the window itself, when no picture is kept.
    GLuint Framebuffer() const { return framebuffer_; }
    // The size the window's views draw at.
    PixelSize Size(PixelSize window) const { return framebuffer_ ? size_ : window; }
    int Samples() const { return framebuffer_ ? samples_ : 1; }
    // Copies the picture into the window, under the interface. False when the driver refuses
    // (some cannot resolve samples into a window of another format).
    bool CopyToWindow(PixelSize window) const;

  private:
    void Release();
    // Samples resolve pixel for pixel by a blit; a smaller picture is a texture that a triangle
    // over the window samples with filtering. A software renderer copies a scaled blit pixel by
    // pixel on one thread, several times slower than drawing the triangle on all of them.
    bool ResolveSamples(PixelSize window) const;
    void DrawScaledUp(PixelSize window) const;
    ShaderProgram scaleUp_;
    GLuint emptyVertexArray_ = 0;
    GLuint framebuffer_ = 0, color_ = 0, colorTexture_ = 0, depth_ = 0;
    PixelSize size_{};
    int samples_ = 0;
};

}  // namespace Engine::Runtime
