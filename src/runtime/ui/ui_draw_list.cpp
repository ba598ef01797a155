#include "runtime/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

namespace Engine::Runtime {
namespace {

UiVertex Vertex(float x, float y, const UiRect& rect, const UvRect& uv, Rgba c) {
    const float s = rect.width != 0 ? (x - rect.x) / rect.width : 0;
    const float t = rect.height != 0 ? (y - rect.y) / rect.height : 0;
    return {x, y, uv.u0 + (uv.u1 - uv.u0) * s, uv.v0 + (uv.v1 - uv.v0) * t, c.r, c.g, c.b, c.a};
}

}  // namespace

void UiDrawList::Clear() {
    vertices_.clear();
    batches_.clear();
}

void UiDrawList::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c,
                          UiTexture texture, int id) {
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().id != id) {
        batches_.push_back({texture, id, static_cast<uint32_t>(vertices_.size()), 0});
    }
    vertices_.insert(vertices_.end(), {a, b, c});
    batches_.back().count += 3;
}

void UiDrawList::AddRect(const UiRect& r, Rgba color, UiTexture texture, int id, UvRect uv) {
    if (r.width <= 0 || r.height <= 0 || color.a <= 0)
        return;
    const UiVertex tl = Vertex(r.x, r.y, r, uv, color);
    const UiVertex tr = Vertex(r.x + r.width, r.y, r, uv, color);
    const UiVertex br = Vertex(r.x + r.width, r.y + r.height, r, uv, color);
    const UiVertex bl = Vertex(r.x, r.y + r.height, r, uv, color);
    Triangle(tl, tr, br, texture, id);
    Triangle(tl, br, bl, texture, id);
}

void UiDrawList::AddHorizontalFill(const UiRect& r, float amount, bool fromRight, Rgba color,
                                   UiTexture texture, int id, UvRect uv) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    UiRect part = r;
    part.width = r.width * amount;
    if (fromRight)
        part.x = r.x + r.width - part.width;
    UvRect partUv = uv;
    const float du = uv.u1 - uv.u0;
    partUv.u0 = uv.u0 + du * (part.x - r.x) / (r.width != 0 ? r.width : 1);
    partUv.u1 = partUv.u0 + du * amount;
    AddRect(part, color, texture, id, partUv);
}

void UiDrawList::AddRadialFill(const UiRect& r, float amount, bool clockwise, Rgba color,
                               UiTexture texture, int id, UvRect uv) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || r.width <= 0 || r.height <= 0 || color.a <= 0)
        return;
    if (amount >= 1) {
        AddRect(r, color, texture, id, uv);
        return;
    }
    const float hw = r.width / 2, hh = r.height / 2;
    const float cx = r.x + hw, cy = r.y + hh;
    // Angles run clockwise on screen from straight up; the point where a ray at angle a leaves
    // the rect, mirrored for an anticlockwise sweep.
    auto edgePoint = [&](float a) {
        const float dx = std::sin(a) * (clockwise ? 1.0f : -1.0f), dy = -std::cos(a);
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vertex(cx + dx * t, cy + dy * t, r, uv, color);
    };
    const float sweep = amount * 2 * kPi;
    const float corner = std::atan2(hw, hh);
    std::vector<float> angles{0};
    for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner}) {
        if (a < sweep)
            angles.push_back(a);
    }
    angles.push_back(sweep);
    const UiVertex centre = Vertex(cx, cy, r, uv, color);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Triangle(centre, edgePoint(angles[i]), edgePoint(angles[i + 1]), texture, id);
    }
}

void UiDrawList::AddText(const TextLayout& layout, const GlyphAtlas& atlas, float x, float y,
                         Rgba color) {
    if (color.a <= 0)
        return;
    const float scale = layout.pixelSize / static_cast<float>(atlas.pixelSize);
    for (const PlacedGlyph& g : layout.glyphs) {
        const AtlasGlyph* glyph = atlas.Find(g.codepoint);
        if (!glyph)
            continue;
        UiRect quad{x + g.x + glyph->x0 * scale, y + g.y + glyph->y0 * scale,
                    (glyph->x1 - glyph->x0) * scale, (glyph->y1 - glyph->y0) * scale};
        AddRect(quad, color, UiTexture::Glyphs, atlas.pixelSize,
                {glyph->u0, glyph->v0, glyph->u1, glyph->v1});
    }
}

void UiDrawList::AddEllipse(const UiRect& r, Rgba color, int segments) {
    if (r.width <= 0 || r.height <= 0 || color.a <= 0)
        return;
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    const UiVertex centre = Vertex(cx, cy, r, {}, color);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        Triangle(
            centre,
            Vertex(cx + std::sin(a0) * r.width / 2, cy - std::cos(a0) * r.height / 2, r, {}, color),
            Vertex(cx + std::sin(a1) * r.width / 2, cy - std::cos(a1) * r.height / 2, r, {}, color),
            UiTexture::Solid, 0);
    }
}

}  // namespace Engine::Runtime
