// Draws a UI draw list over the frame: blended triangles in window pixels, face culling off
// (quads built with y pointing down wind the other way), in plain colour or textured by a
// picture, a page of glyph atlases or a camera's render target.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/gl/render_targets.h"
#include "runtime/gl/shader.h"
#include "runtime/text/font_cache.h"
#include "runtime/ui/ui_batch_merger.h"
#include "runtime/ui/ui_draw_list.h"
#include "runtime/window.h"

namespace Engine::Runtime {

class UiRenderer {
  public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Create(bool gles, std::string& error);
    // Brings the pictures the list shows and its vertices into the GL's stores, which needs
    // nothing drawn before it: the presenter does it while the 3D views are being drawn.
    void Prepare(const UiDrawList& list);
    // Draws the list prepared last (list is in window pixels of a window of size window).
    void Draw(PixelSize window, const FontCache& fonts, const RenderTargets& targets);

  private:
    // The texture array of a glyph page, its layers brought up to the atlases the font cache
    // keeps in it now.
    GLuint GlyphPage(const GlyphPages& pages, int page);
    // An atlas into its layer, the layer's rest cleared.
    void UploadLayer(const GlyphAtlas& atlas, int page, int layer);
    // The pictures shown brought into their layers of the pictures' array.
    void UploadPictures(const std::vector<int>& shown);
    // Sets the pictures' wrap only when it changes: a software renderer rebuilds its sampling
    // state on every change, even to what it was.
    void SetPicturesWrap(bool repeat);
    // Into the one vertex buffer, whose store is kept from frame to frame: a store made anew
    // every frame is fresh memory for the driver to fault in.
    void Upload(const std::vector<UiVertex>& vertices);

    // Plain colour, a camera target or a picture tinted by the colour, and glyph coverage.
    ShaderProgram solid_, target_, picture_, glyph_;
    GLuint vao_ = 0, buffer_ = 0, white_ = 0;
    // Every picture of the library, a layer each, uploaded as it is first shown.
    GLuint pictures_ = 0;
    std::vector<bool> picturesUploaded_;
    bool picturesRepeat_ = false;
    UiBatchMerger merger_;
    // The batches of the list prepared last, till it is drawn.
    const MergedUi* prepared_ = nullptr;
    size_t capacity_ = 0;
    // What the buffer holds now.
    std::vector<UiVertex> uploaded_;
    struct PageTexture {
        GLuint texture = 0;
        int layers = 0;
        // The serial of the atlas each layer holds; 0 where it holds none.
        std::vector<uint64_t> uploaded;
    };
    std::map<int, PageTexture> glyphPages_;
    std::vector<unsigned char> staging_;
};

}  // namespace Engine::Runtime
