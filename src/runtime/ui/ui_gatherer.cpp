#include "runtime/ui/ui_gatherer.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/ui.h"

namespace Engine::Runtime {
namespace {

// Overlay canvases lay out in screen pixels with y up; the draw list has y down.
struct ScreenFlip {
    float height;
    UiVertex At(Vec3 screen, float u, float v, Color c) const {
        return {screen.x, height - screen.y, u, v, c.r, c.g, c.b, c.a};
    }
};

Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

TextStyle StyleFor(const UI::Text& text, float pixelSize) {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.wrap = text.wrap;
    // The anchors run upper, middle, lower rows of left, centre, right.
    const int a = static_cast<int>(text.alignment);
    style.horizontal = static_cast<TextAlignH>(a % 3);
    style.vertical = static_cast<TextAlignV>(a / 3);
    return style;
}

}  // namespace

Color ButtonTint(Color color, UI::SelectionState state) {
    switch (state) {
        case UI::SelectionState::Normal:
            return color;
        case UI::SelectionState::Highlighted:
            // A step towards white.
            return {color.r + (1 - color.r) * 0.18f, color.g + (1 - color.g) * 0.18f,
                    color.b + (1 - color.b) * 0.18f, color.a};
        case UI::SelectionState::Pressed:
            return Scaled(color, 0.72f);
        case UI::SelectionState::Disabled: {
            const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
            return {grey * 0.85f, grey * 0.85f, grey * 0.85f, color.a * 0.55f};
        }
    }
    return color;
}

void UiGatherer::Record(const UI::Graphic& graphic, const UiDrawList& list, size_t firstVertex,
                        Color color, bool flat) {
    const auto& vertices = list.Vertices();
    if (firstVertex >= vertices.size())
        return;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (size_t i = firstVertex; i < vertices.size(); ++i) {
        minX = std::min(minX, vertices[i].x);
        maxX = std::max(maxX, vertices[i].x);
        minY = std::min(minY, vertices[i].y);
        maxY = std::max(maxY, vertices[i].y);
    }
    drawn_.push_back(
        {graphic.Object().Name(), {minX, minY, maxX - minX, maxY - minY}, color, flat, {}});
}

void UiGatherer::WarnOnce(const std::string& line) {
    if (warned_.insert(line).second)
        Log::Warning(line);
}

void UiGatherer::AddImage(FrameContext& context, const UI::Image& image) {
    const std::vector<Vec2> outline = image.DrawnOutline();
    if (outline.empty())
        return;
    Color color = image.color;
    // A material tints the image and shifts where its picture is sampled (a scrolling
    // backdrop), the picture repeating past its edges.
    Vec2 shift{};
    if (const Material* material = image.material.get()) {
        color = {color.r * material->color.r, color.g * material->color.g,
                 color.b * material->color.b, color.a * material->color.a};
        shift = material->mainTextureOffset;
    }
    const bool repeat = shift.x != 0 || shift.y != 0;
    if (const auto* button = image.Object().GetComponent<UI::Button>()) {
        color = ButtonTint(color, button->State());
    }
    if (color.a <= 0)
        return;

    UiTexture texture = UiTexture::Solid;
    int id = 0;
    bool flipV = true;
    const Picture* picture = nullptr;
    if (image.renderTexture) {
        // Shown once a camera has drawn into it; until then the plain colour.
        if (const TargetInfo* target = targets_.Find(image.renderTexture->Name())) {
            texture = UiTexture::Target;
            id = target->id;
            // A render target's rows run bottom-up, like the screen's y.
            flipV = false;
        }
    } else if (!image.sprite.empty()) {
        if (const int index = PictureLibrary::Builtin().Find(image.sprite); index >= 0) {
            texture = UiTexture::Picture;
            id = index;
            picture = &PictureLibrary::Builtin().Get(index);
        } else {
            WarnOnce("UI image '" + image.Object().Name() + "' shows the picture '" + image.sprite +
                     "', which is not among the pictures (ui/pictures.h); "
                     "drawing its colour only");
        }
    }

    const UI::Rect r = image.GetRectTransform().GetRect();
    const Transform& t = image.Object().transform;
    const ScreenFlip flip{static_cast<float>(context.window.height)};
    auto vertex = [&](float x, float y, float u, float v) {
        return flip.At(t.TransformPoint({x, y, 0}), u + shift.x, (flipV ? 1 - v : v) - shift.y,
                       color);
    };
    auto share = [](float value, float from, float size) {
        return size != 0 ? (value - from) / size : 0.0f;
    };

    const size_t firstVertex = context.ui.Vertices().size();
    // Flat where its middle shows the colour itself: no picture but the plain rounded box.
    const bool flat = color.a >= 0.99f &&
                      (texture == UiTexture::Solid || (picture && picture->name == "rounded"));
    const bool sliced = picture && picture->border > 0 && image.type == UI::ImageType::Simple;
    if (!sliced) {
        std::vector<UiVertex> fan;
        fan.reserve(outline.size());
        for (Vec2 p : outline) {
            fan.push_back(vertex(p.x, p.y, share(p.x, r.x, r.width), share(p.y, r.y, r.height)));
        }
        context.ui.AddFan(fan, texture, id, repeat);
        Record(image, context.ui, firstVertex, color, flat && image.type == UI::ImageType::Simple);
        return;
    }
    // Corners keep their size: nine patches, the middle ones stretched.
    const UI::Canvas* canvas = image.GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const Vec3 lossy = t.LossyScale();
    const float perLocal = std::max(1e-6f, std::fabs(lossy.x));
    const float corner =
        std::min({picture->border * 0.5f * scale / perLocal, r.width / 2, r.height / 2});
    const float edge = picture->border / static_cast<float>(picture->image.width);
    const float xs[4] = {r.x, r.x + corner, r.x + r.width - corner, r.x + r.width};
    const float ys[4] = {r.y, r.y + corner, r.y + r.height - corner, r.y + r.height};
    const float us[4] = {0, edge, 1 - edge, 1};
    auto patch = [&](int row, int column, UiTexture patchTexture, int patchId) {
        if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row])
            return;
        context.ui.AddFan({vertex(xs[column], ys[row], us[column], us[row]),
                           vertex(xs[column + 1], ys[row], us[column + 1], us[row]),
                           vertex(xs[column + 1], ys[row + 1], us[column + 1], us[row + 1]),
                           vertex(xs[column], ys[row + 1], us[column], us[row + 1])},
                          patchTexture, patchId);
    };
    // The middle of a rounded box is its plain colour: drawn as such, most of the box's pixels
    // are spared sampling the picture (and, where the colour is opaque, blending). It goes first,
    // so that a box costs two batches, not three.
    const bool plainMiddle = picture->name == "rounded";
    if (plainMiddle)
        patch(1, 1, UiTexture::Solid, 0);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!(plainMiddle && row == 1 && column == 1))
                patch(row, column, texture, id);
        }
    }
    Record(image, context.ui, firstVertex, color, flat);
}

void UiGatherer::AddText(FrameContext& context, const UI::Text& text) {
    if (text.text.empty() || text.fontSize <= 0)
        return;
    Color color = text.color;
    if (const auto* button = text.Object().GetComponentInParent<UI::Button>()) {
        if (button->State() == UI::SelectionState::Disabled)
            color.a *= 0.55f;
    }
    if (color.a <= 0)
        return;
    const UI::RectTransform& rect = text.GetRectTransform();
    const auto corners = rect.WorldCorners();  // lower left, upper left, upper right, lower right
    const float width = Vec3::Distance(corners[0], corners[3]);
    const float height = Vec3::Distance(corners[0], corners[1]);
    const UI::Rect local = rect.GetRect();
    float scale = 1;
    if (local.width > 0) {
        scale = width / local.width;
    } else if (const UI::Canvas* canvas = text.GetCanvas()) {
        scale = canvas->ScaleFactor();
    }
    const float pixelSize = static_cast<float>(text.fontSize) * scale * textScale_;
    if (pixelSize < 1)
        return;
    if (!layouts_ || &layouts_->LaidOutWith() != &context.fonts.GetFont())
        layouts_ = std::make_unique<TextLayoutCache>(context.fonts.GetFont());
    const TextLayout& layout =
        layouts_->Layout(text.text, width, height, StyleFor(text, pixelSize));
    const GlyphAtlas* atlas = context.fonts.Atlas(layout.pixelSize);
    if (!atlas)
        return;
    const float windowHeight = static_cast<float>(context.window.height);
    const size_t firstVertex = context.ui.Vertices().size();
    context.ui.AddText(layout, *atlas, corners[1].x, windowHeight - corners[1].y, color);
    Record(text, context.ui, firstVertex, color, false);
    if (!drawn_.empty())
        drawn_.back().text = text.text;
}

void UiGatherer::Contribute(FrameContext& context) {
    drawn_.clear();
    if (layouts_)
        layouts_->NextFrame();
    for (const UI::CanvasLayer& layer : UI::CollectCanvasLayers(context.world)) {
        if (layer.canvas->RootCanvas().renderMode != UI::RenderMode::ScreenSpaceOverlay) {
            WarnOnce("Canvas '" + layer.canvas->Object().Name() +
                     "' is placed in the world; only screen overlay canvases are drawn");
            continue;
        }
        for (const UI::Graphic* graphic : layer.graphics) {
            if (const auto* image = dynamic_cast<const UI::Image*>(graphic)) {
                AddImage(context, *image);
            } else if (const auto* text = dynamic_cast<const UI::Text*>(graphic)) {
                AddText(context, *text);
            }
        }
    }
}

}  // namespace Engine::Runtime
