/*
 * Turns the images and texts of the overlay canvases into window-space triangles in the frame's
 * draw list. Contribute walks the canvas layers and passes each graphic to AddImage or AddText,
 * which settle its colour, place its local corners in the window, append triangles and have Record
 * note the area they cover. The order of the walk is the drawing order. Text layouts and the
 * vertices of rounded boxes are kept from frame to frame, and Contribute ages both; the set of
 * warnings already given is kept as well.
 */
#include "runtime/ui/ui_gatherer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/ui.h"
#include "runtime/ui/rounded_box.h"

namespace Engine::Runtime {
namespace {

// Overlay canvases lay out in screen pixels with y up; the draw list has y down.
struct ScreenFlip {
    // The window's height in pixels: at 720, a point at y 700 from the bottom lands at 20 from the
    // top.
    float height;
    UiVertex At(Vec3 screen, float u, float v, Color c) const {
        return {screen.x, height - screen.y, u, v, c.r, c.g, c.b, c.a};
    }
};

// An element's local-to-window placement, read from its transform once: the transform walks its
// parents for each of position, rotation and scale, and a rounded box has hundreds of points.
struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    explicit Placement(const Transform& t)
        : position(t.Position()), rotation(t.Rotation()), scale(t.LossyScale()) {}
    // What Transform::TransformPoint gives.
    Vec3 At(Vec3 local) const { return position + rotation * (local * scale); }
};

// Alpha is left alone, so a factor below 1 darkens the colour without making it clearer.
Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

TextStyle StyleFor(const UI::Text& text, float pixelSize) {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.wrap = text.wrap;
    // The anchors run upper, middle, lower rows of left, centre, right.
    const int a = static_cast<int>(text.alignment);
    // This relies on the order of the enum values: 5 gives column 2 and row 1, which is the right
    // of the middle row.
    style.horizontal = static_cast<TextAlignH>(a % 3);
    style.vertical = static_cast<TextAlignV>(a / 3);
    return style;
}

// A picture's rounded box over the rect r (local units, y up) in the image's colour, shaded as
// the picture is. A sliced picture keeps corner local units of each side for its border, so its
// rows map to the rect in three pieces; any other picture is stretched over the whole rect.
template <typename Place>
std::vector<UiVertex> RoundedBoxVertices(const Picture& picture, const UI::Rect& r, float corner,
                                         Vec2 pixel, Color color, Place place) {
    // The picture must have a box; AddImage checks that before it calls.
    const Picture::Box& shape = *picture.box;
    const float size = static_cast<float>(picture.image.height);
    const float border = picture.border;
    const float top = r.y + r.height;
    // Local units for one pixel of the picture. The caller derives corner from the border, so a
    // border of 0 gives a corner of 0 and never reaches the division. With a border of 16 and a
    // corner of 8, a pixel is 0.5 units and an inset of 2 pixels becomes 1 unit.
    const Vec2 perPixel =
        corner > 0 ? Vec2{corner / border, corner / border}
                   : Vec2{r.width / static_cast<float>(picture.image.width), r.height / size};
    RoundedBox box{r.x + shape.inset * perPixel.x,
                   r.y + shape.inset * perPixel.y,
                   r.x + r.width - shape.inset * perPixel.x,
                   top - shape.inset * perPixel.y,
                   0,
                   0,
                   pixel.x / 2,
                   pixel.y / 2};
    // A radius beyond half the box would make the arcs of opposite corners run into each other, so
    // a small box ends up with fully round ends instead.
    box.radiusX = std::min(shape.radius * perPixel.x, (box.right - box.left) / 2);
    box.radiusY = std::min(shape.radius * perPixel.y, (box.top - box.bottom) / 2);
    // The picture's row (0 at its top) shown at a height.
    auto row = [&](float y) {
        // The rim's outer points can lie beyond the rect; clamping gives them the shade of the
        // nearest edge row.
        y = std::clamp(y, r.y, top);
        if (corner <= 0)
            return r.height > 0 ? (top - y) / r.height * size : 0.0f;
        // With a rect from 0 to 100, a corner of 10, a border of 20 and 64 rows, height 95 shows
        // row 10, height 50 row 32 and height 5 row 54. The pieces meet at rows 20 and 44, so the
        // shade has no jump.
        if (y >= top - corner)
            return (top - y) / corner * border;
        if (y <= r.y + corner)
            return size - (y - r.y) / corner * border;
        // Above 0 here: a height reaches this line only by lying strictly between the two corner
        // bands.
        const float middle = r.height - 2 * corner;
        return border + (top - corner - y) / middle * (size - 2 * border);
    };
    const bool shaded = shape.shade.top != 1 || shape.shade.bottom != 1;
    std::vector<float> breaks;
    // The shade changes its slope only at these two heights. A picture stretched as a whole has
    // one even slope, and an unshaded one has none, so neither needs cuts.
    if (shaded && corner > 0)
        breaks = {r.y + corner, top - corner};
    std::vector<UiVertex> triangles;
    for (const BoxPoint& p : RoundedBoxTriangles(box, breaks)) {
        // The shade runs evenly from the top row to the bottom one: with 1 at the top and 0.8 at
        // the bottom, the middle row gets 0.9.
        const float k =
            shaded ? shape.shade.top + (shape.shade.bottom - shape.shade.top) * row(p.at.y) / size
                   : 1.0f;
        // Coverage goes into alpha alone, so the rim fades out without turning darker.
        triangles.push_back(
            place(p.at, Color{color.r * k, color.g * k, color.b * k, color.a * p.coverage}));
    }
    return triangles;
}

// The outline must have at least one point.
UI::Rect BoundsOf(const std::vector<Vec2>& outline) {
    Vec2 low = outline.front(), high = outline.front();
    for (Vec2 p : outline) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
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
            // The weights add up to 1, so white stays at full brightness until the 0.85 below.
            // Pure red becomes a grey of 0.3, drawn as 0.255.
            const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
            return {grey * 0.85f, grey * 0.85f, grey * 0.85f, color.a * 0.55f};
        }
    }
    return color;
}

// Covers whatever was appended from firstVertex on, so callers must read the vertex count before
// they add anything. If nothing was added, no entry is made.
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
    // insert reports true only for a line not yet in the set, and the set is not emptied between
    // frames, so a lasting problem does not fill the log.
    if (warned_.insert(line).second)
        Log::Warning(line);
}

// After the colour and the texture are settled, the image takes one of three ways: triangles of a
// rounded box, a fan over its outline, or nine patches. Each way ends in Record.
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
    // Tested only now because the material or a disabled button may have lowered the alpha.
    if (color.a <= 0)
        return;

    UiTexture texture = UiTexture::Solid;
    int id = 0;
    // Local y runs up while a picture's rows run down from its top, so v is turned over unless a
    // render target is shown.
    bool flipV = true;
    const Picture* picture = nullptr;
    // A render texture takes precedence: while its target is not found, the sprite is not tried in
    // its place.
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
    const Placement placement(image.Object().transform);
    const ScreenFlip flip{static_cast<float>(context.window.height)};
    // For a picture, subtracting shift.y after the turn equals adding it before: 1 - v - shift.y
    // is 1 - (v + shift.y), so the offset counts upwards like local y.
    auto vertex = [&](float x, float y, float u, float v, Color c) {
        return flip.At(placement.At({x, y, 0}), u + shift.x, (flipV ? 1 - v : v) - shift.y, c);
    };
    auto share = [](float value, float from, float size) {
        return size != 0 ? (value - from) / size : 0.0f;
    };

    const size_t firstVertex = context.ui.Vertices().size();
    const bool sliced = picture && picture->border > 0 && image.type == UI::ImageType::Simple;
    // A bar filled from one side is a rounded box over the part it has reached, so that its
    // ends are as round as the track's instead of the picture stretched along the bar.
    const bool filledAlong =
        image.type == UI::ImageType::Filled && image.fillMethod != UI::FillMethod::Radial360;
    // A radial fill is left out because its outline is a sector, not a box; a repeating picture
    // has to be sampled.
    const bool boxed =
        picture && picture->box && !repeat && (image.type == UI::ImageType::Simple || filledAlong);
    // For a bar this is only the part reached so far, so the corners below are limited by that
    // part's size too.
    const UI::Rect boxRect = boxed && filledAlong ? BoundsOf(outline) : r;
    // Corners keep their size: this many local units of each side show the picture's border.
    float corner = 0;
    if (sliced || boxed) {
        const UI::Canvas* canvas = image.GetCanvas();
        const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
        // The sign is dropped for mirrored elements, and the floor keeps a scale of 0 from
        // dividing by zero.
        const float perLocal = std::max(1e-6f, std::fabs(placement.scale.x));
        // With a border of 24, a canvas factor of 1 and 2 pixels to the local unit, a corner takes
        // 6 units, or 12 pixels. In a box 8 units high it is cut to 4, so that opposite corners
        // meet but do not cross.
        corner = std::min(
            {picture->border * 0.5f * scale / perLocal, boxRect.width / 2, boxRect.height / 2});
    }
    // A rounded box is drawn as triangles, unless its picture scrolls.
    if (boxed) {
        // One window pixel in local units, 0.5 at a scale of 2; RoundedBoxVertices halves it for
        // the rim's reach to either side.
        const Vec2 pixel{1 / std::max(1e-6f, std::fabs(placement.scale.x)),
                         1 / std::max(1e-6f, std::fabs(placement.scale.y))};
        // Most boxes are where they were in the frame before, in the same colour.
        const BoxKey key{boxRect.x,
                         boxRect.y,
                         boxRect.width,
                         boxRect.height,
                         corner,
                         pixel.x,
                         pixel.y,
                         color.r,
                         color.g,
                         color.b,
                         color.a,
                         placement.position.x,
                         placement.position.y,
                         placement.position.z,
                         placement.rotation.x,
                         placement.rotation.y,
                         placement.rotation.z,
                         placement.rotation.w,
                         placement.scale.x,
                         placement.scale.y,
                         placement.scale.z,
                         flip.height};
        // The key must hold every number the vertices are built from, window height included; an
        // input missing from it would leave old vertices on screen after it changed. The picture
        // is compared beside it. Because the values decide and not the address alone, another
        // image at the same address gets the right vertices as well.
        CachedBox& cached = boxes_[&image];
        if (cached.picture != picture || cached.key != key) {
            // The texture coordinates are 0 because these triangles are drawn as plain colour.
            cached.vertices =
                RoundedBoxVertices(*picture, boxRect, corner, pixel, color,
                                   [&](Vec2 p, Color c) { return vertex(p.x, p.y, 0, 0, c); });
            cached.picture = picture;
            cached.key = key;
        }
        // Keeps the entry through the sweep at the end of Contribute.
        cached.used = true;
        context.ui.AddTriangles(cached.vertices);
        const Picture::Shade& shade = picture->box->shade;
        // A shaded box is not flat, since its middle shows a changed colour.
        Record(image, context.ui, firstVertex, color,
               color.a >= 0.99f && shade.top == 1 && shade.bottom == 1);
        return;
    }
    // Flat where its middle shows the colour itself.
    const bool flat = color.a >= 0.99f && texture == UiTexture::Solid;
    if (!sliced) {
        std::vector<UiVertex> fan;
        fan.reserve(outline.size());
        for (Vec2 p : outline) {
            // Shares are measured against the whole rect and not the outline, so a half-filled
            // image shows half of its picture instead of squeezing all of it in.
            fan.push_back(
                vertex(p.x, p.y, share(p.x, r.x, r.width), share(p.y, r.y, r.height), color));
        }
        context.ui.AddFan(fan, texture, id, repeat);
        // A filled image is not counted as flat, since the fill may stop short of its middle.
        Record(image, context.ui, firstVertex, color, flat && image.type == UI::ImageType::Simple);
        return;
    }
    // Nine patches, the middle ones stretched.
    const float edge = picture->border / static_cast<float>(picture->image.width);
    const float xs[4] = {r.x, r.x + corner, r.x + r.width - corner, r.x + r.width};
    const float ys[4] = {r.y, r.y + corner, r.y + r.height - corner, r.y + r.height};
    // A border of 16 in a picture 64 wide gives 0, 0.25, 0.75, 1. The same steps serve for the
    // rows, which presumes a picture as high as it is wide.
    const float us[4] = {0, edge, 1 - edge, 1};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // When the corners take up half the rect, the middle row or column has no size and is
            // skipped.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row])
                continue;
            context.ui.AddFan(
                {vertex(xs[column], ys[row], us[column], us[row], color),
                 vertex(xs[column + 1], ys[row], us[column + 1], us[row], color),
                 vertex(xs[column + 1], ys[row + 1], us[column + 1], us[row + 1], color),
                 vertex(xs[column], ys[row + 1], us[column], us[row + 1], color)},
                texture, id, repeat);
        }
    }
    Record(image, context.ui, firstVertex, color, flat);
}

void UiGatherer::AddText(FrameContext& context, const UI::Text& text) {
    if (text.text.empty() || text.fontSize <= 0)
        return;
    Color color = text.color;
    if (const auto* button = text.Object().GetComponentInParent<UI::Button>()) {
        // The same factor ButtonTint uses for a disabled button, so a label fades along with its
        // button's image.
        if (button->State() == UI::SelectionState::Disabled)
            color.a *= 0.55f;
    }
    if (color.a <= 0)
        return;
    const UI::Rect local = text.GetRectTransform().GetRect();
    // The rect's corners in the window as RectTransform::WorldCorners gives them: lower left,
    // upper left, upper right, lower right.
    const Placement placement(text.Object().transform);
    const Vec3 corners[4] = {placement.At({local.x, local.y, 0}),
                             placement.At({local.x, local.y + local.height, 0}),
                             placement.At({local.x + local.width, local.y + local.height, 0}),
                             placement.At({local.x + local.width, local.y, 0})};
    // Measured as distances between corners, so a rotated element still gets its true width and
    // height.
    const float width = Vec3::Distance(corners[0], corners[3]);
    const float height = Vec3::Distance(corners[0], corners[1]);
    // Window pixels for one local unit: a rect 100 units wide that covers 150 pixels gives 1.5,
    // and a font size of 20 becomes 30 before textScale_. A rect without width cannot tell, so the
    // canvas's factor stands in.
    float scale = 1;
    if (local.width > 0) {
        scale = width / local.width;
    } else if (const UI::Canvas* canvas = text.GetCanvas()) {
        scale = canvas->ScaleFactor();
    }
    const float pixelSize = static_cast<float>(text.fontSize) * scale * textScale_;
    if (pixelSize < 1)
        return;
    // The cached layouts belong to one font; when the frame's font is another object, the cache is
    // replaced and its layouts go with it.
    if (!layouts_ || &layouts_->LaidOutWith() != &context.fonts.GetFont())
        layouts_ = std::make_unique<TextLayoutCache>(context.fonts.GetFont());
    const TextLayout& layout =
        layouts_->Layout(text.text, width, height, StyleFor(text, pixelSize));
    const GlyphAtlas* atlas = bakeAhead_ ? context.fonts.AtlasSoon(layout.pixelSize)
                                         : context.fonts.Atlas(layout.pixelSize);
    // Without an atlas the text is left out of this frame; the next call to Contribute asks again.
    if (!atlas)
        return;
    const float windowHeight = static_cast<float>(context.window.height);
    const size_t firstVertex = context.ui.Vertices().size();
    // The upper left corner is passed, turned to y down, because the layout's glyph places count
    // from the top left of its box.
    context.ui.AddText(layout, *atlas, corners[1].x, windowHeight - corners[1].y, color);
    Record(text, context.ui, firstVertex, color, false);
    if (!drawn_.empty())
        drawn_.back().text = text.text;
}

void UiGatherer::Contribute(FrameContext& context) {
    drawn_.clear();
    // Comes before any text is laid out in this frame; the cache does not exist until AddText
    // first needs it.
    if (layouts_)
        layouts_->NextFrame();
    for (const UI::CanvasLayer& layer : UI::CollectCanvasLayers(context.world)) {
        // The root canvas decides, so a nested canvas follows the mode of the one it lies in.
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
    // The sweep must come before the marks are cleared, or it would drop every box. It removes the
    // entries of images not drawn as boxes in this frame, so hidden or destroyed ones do not pile
    // up.
    std::erase_if(boxes_, [](const auto& entry) { return !entry.second.used; });
    for (auto& [image, box] : boxes_)
        box.used = false;
}

}  // namespace Engine::Runtime
