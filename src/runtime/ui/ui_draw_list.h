// The interface of one frame as triangles in window pixels (origin top left, y down), in drawing
// order, grouped into batches that share a texture. Built without a GPU, drawn by UiRenderer.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/render/frame_scene.h"
#include "runtime/text/font.h"
#include "runtime/text/text_layout.h"

namespace Engine::Runtime {

enum class UiTexture : uint8_t {
    Solid,   // plain colour
    Glyphs,  // the glyph atlases' page; id is its side (GlyphPages)
    Target,  // a camera's render target; id is the target id
    // A picture made in code, given by its index in the picture library. Every picture lies in
    // a layer of one texture array, so that pictures share batches: the index becomes the
    // vertices' layer and the batch's id is 0.
    Picture,
};

struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;
    // The layer of the glyph page that a glyph's atlas lies in.
    float layer = 0;
    friend bool operator==(const UiVertex&, const UiVertex&) = default;
};

struct UiBatch {
    UiTexture texture = UiTexture::Solid;
    int id = 0;
    // The texture repeats outside 0..1 (a scrolling backdrop) instead of stopping at its edge.
    bool repeat = false;
    // Plain colour that hides what is under it wholly: drawn without blending, which spares
    // reading back every pixel it covers.
    bool opaque = false;
    uint32_t first = 0;
    uint32_t count = 0;
};

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// Texture coordinates of a rect's corners; a render target is stored bottom-up, so images that
// show one flip v.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class UiDrawList {
  public:
    void Clear();
    void AddRect(const UiRect& rect, Color color, UiTexture texture = UiTexture::Solid, int id = 0,
                 UvRect uv = {});
    // A convex polygon as a fan around its first point; each point brings its texture place.
    void AddFan(const std::vector<UiVertex>& points, UiTexture texture = UiTexture::Solid,
                int id = 0, bool repeat = false);
    // Triangles, three vertices each.
    void AddTriangles(const std::vector<UiVertex>& corners, UiTexture texture = UiTexture::Solid,
                      int id = 0);
    // Glyph quads of a laid-out text whose box's top left is at (x, y); atlas is the one baked
    // for the nearest pixel size, scaled to the layout's, and they sample it where it lies in
    // its page.
    void AddText(const TextLayout& layout, const GlyphAtlas& atlas, float x, float y, Color color);

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<UiBatch>& Batches() const { return batches_; }
    // The pictures the list shows, each once, in the order they first appear.
    const std::vector<int>& Pictures() const { return pictures_; }

  private:
    void AddQuad(const UiRect& rect, Color color, UiTexture texture, int id, UvRect uv,
                 float layer);
    void Triangle(UiVertex a, UiVertex b, UiVertex c, UiTexture texture, int id,
                  bool repeat = false);
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    std::vector<int> pictures_;
};

}  // namespace Engine::Runtime
