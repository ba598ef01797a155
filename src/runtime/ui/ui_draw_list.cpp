/*
 * Collects triangles in drawing order and cuts them into batches as they arrive. Rectangles, fans,
 * loose triangles and text all end in Triangle, which alone appends vertices and decides whether
 * the last batch can go on or a new one must start. Each batch therefore covers an unbroken run of
 * vertices that begins where the one before it ended.
 */
#include "runtime/ui/ui_draw_list.h"

#include <algorithm>

namespace Engine::Runtime {
namespace {

UiVertex Vertex(float x, float y, const UiRect& rect, const UvRect& uv, Color c, float layer) {
    const float s = rect.width != 0 ? (x - rect.x) / rect.width : 0;
    const float t = rect.height != 0 ? (y - rect.y) / rect.height : 0;
    return {x,   y,    uv.u0 + (uv.u1 - uv.u0) * s, uv.v0 + (uv.v1 - uv.v0) * t, c.r, c.g, c.b,
            c.a, layer};
}

}  // namespace

void UiDrawList::Clear() {
    vertices_.clear();
    batches_.clear();
    pictures_.clear();
}

void UiDrawList::Triangle(UiVertex a, UiVertex b, UiVertex c, UiTexture texture, int id,
                          bool repeat) {
    // The id moves into the layer before the batches are compared, so pictures 5 and 7 in a row
    // share one batch with id 0 and differ only in their vertices' layers.
    if (texture == UiTexture::Picture) {
        if (std::find(pictures_.begin(), pictures_.end(), id) == pictures_.end())
            pictures_.push_back(id);
        a.layer = b.layer = c.layer = static_cast<float>(id);
        id = 0;
    }
    // Judged for each triangle by its corners' alphas: a solid rounded box gives an opaque batch
    // for its inside and a blended one for its rim, whose outer corners have alpha 0.
    const bool opaque = texture == UiTexture::Solid && a.a >= 1 && b.a >= 1 && c.a >= 1;
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().id != id ||
        batches_.back().repeat != repeat || batches_.back().opaque != opaque) {
        batches_.push_back(
            {texture, id, repeat, opaque, static_cast<uint32_t>(vertices_.size()), 0});
    }
    vertices_.insert(vertices_.end(), {a, b, c});
    batches_.back().count += 3;
}

void UiDrawList::AddRect(const UiRect& r, Color color, UiTexture texture, int id, UvRect uv) {
    AddQuad(r, color, texture, id, uv, 0);
}

void UiDrawList::AddQuad(const UiRect& r, Color color, UiTexture texture, int id, UvRect uv,
                         float layer) {
    if (r.width <= 0 || r.height <= 0 || color.a <= 0)
        return;
    const UiVertex tl = Vertex(r.x, r.y, r, uv, color, layer);
    const UiVertex tr = Vertex(r.x + r.width, r.y, r, uv, color, layer);
    const UiVertex br = Vertex(r.x + r.width, r.y + r.height, r, uv, color, layer);
    const UiVertex bl = Vertex(r.x, r.y + r.height, r, uv, color, layer);
    Triangle(tl, tr, br, texture, id);
    Triangle(tl, br, bl, texture, id);
}

void UiDrawList::AddFan(const std::vector<UiVertex>& points, UiTexture texture, int id,
                        bool repeat) {
    // Five points give three triangles; fewer than three points give none.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        Triangle(points[0], points[i], points[i + 1], texture, id, repeat);
    }
}

void UiDrawList::AddTriangles(const std::vector<UiVertex>& corners, UiTexture texture, int id) {
    // One or two vertices left over at the end are ignored.
    for (size_t i = 0; i + 2 < corners.size(); i += 3)
        Triangle(corners[i], corners[i + 1], corners[i + 2], texture, id);
}

void UiDrawList::AddText(const TextLayout& layout, const GlyphAtlas& atlas, float x, float y,
                         Color color) {
    if (color.a <= 0)
        return;
    // A layout at 18 pixels drawn from an atlas baked at 24 shrinks the glyph quads by 0.75.
    const float scale = layout.pixelSize / static_cast<float>(atlas.pixelSize);
    // Both sides are powers of two, so the texture coordinates scale exactly.
    const float inPage = static_cast<float>(atlas.width) / static_cast<float>(atlas.place.page);
    const auto layer = static_cast<float>(atlas.place.layer);
    for (const PlacedGlyph& g : layout.glyphs) {
        // A character the atlas lacks is left out without moving the others, whose places come
        // from the layout.
        const AtlasGlyph* glyph = atlas.Find(g.codepoint);
        if (!glyph)
            continue;
        UiRect quad{x + g.x + glyph->x0 * scale, y + g.y + glyph->y0 * scale,
                    (glyph->x1 - glyph->x0) * scale, (glyph->y1 - glyph->y0) * scale};
        // The atlas's own 0..1 coordinates shrink to its part of the page: an atlas 256 wide in a
        // page of 1024 uses 0..0.25. The layer picks the page.
        AddQuad(quad, color, UiTexture::Glyphs, atlas.place.page,
                {glyph->u0 * inPage, glyph->v0 * inPage, glyph->u1 * inPage, glyph->v1 * inPage},
                layer);
    }
}

}  // namespace Engine::Runtime
