// What the world shows, gathered into draw lists without a GPU: the UI canvases and the 3D scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/animation.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sky.h"
#include "platform/ui/ui.h"
#include "runtime/render/scene_gatherer.h"
#include "runtime/ui/pictures.h"
#include "runtime/ui/ui_gatherer.h"

namespace Engine::Runtime {
namespace {

// Starts inside out, with the minimum at 1e9 and the maximum at -1e9, so the first vertex sets all
// four sides. If no vertex is added it stays that way, with minX above maxX.
struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

// Box around the vertices of all batches drawn with one texture kind, in window pixels with y
// down. A batch is a run of the vertex list: first 6 and count 3 mean vertices 6, 7 and 8.
Bounds BoundsOf(const UiDrawList& list, UiTexture texture) {
    Bounds b;
    for (const UiBatch& batch : list.Batches()) {
        if (batch.texture != texture)
            continue;
        for (uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
            const UiVertex& v = list.Vertices()[i];
            b.minX = std::min(b.minX, v.x);
            b.maxX = std::max(b.maxX, v.x);
            b.minY = std::min(b.minY, v.y);
            b.maxY = std::max(b.maxY, v.y);
        }
    }
    return b;
}

// Sums the triangles' areas, taking every three vertices as one triangle. Half the absolute cross
// product of two edges is used, so the winding does not matter, and overlapping triangles count
// each time. The bound is written as i + 2 < size, because size - 2 would wrap around on an empty
// list.
float Area(const UiDrawList& list) {
    float area = 0;
    const auto& v = list.Vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        area += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                          (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
                2;
    }
    return area;
}

// Holds a world and the two gathers that turn it into lists. The 3D gather and the UI gatherer are
// given the same target names, which is what lets a UI image refer to a camera's picture by the id
// the scene view carries. The names are declared before the UI gatherer because members are built
// in that order and it is constructed from them.
class RuntimeGatherers : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        // One font cache serves the whole suite, so the font file is loaded once and not for each
        // test.
        fonts_ = new FontCache(Font::Load(kDefaultFontPath, error));
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }

    // Changes the world's resolution and the window size handed to the gatherers together, as the
    // two have to agree for positions to come out in window pixels.
    void SetResolution(int w, int h) {
        world.App().SetResolution({w, h});
        window = {w, h};
    }

    // An element of the given size centred at the given point of a 1280x720 reference canvas
    // (reference y up, as the UI layer counts).
    SceneObject& Element(SceneObject& parent, const char* name, Vec2 size, Vec2 centre) {
        // Positions count from the canvas centre, so half the reference size is taken off: a
        // centre of {200, 700} becomes {-440, 340}. This holds for a parent that is the canvas
        // itself or centred on it.
        return UI::CreateUIObject(world, name, &parent, size, centre - Vec2{640, 360});
    }

    // Clears the list first, so it holds the result of this one gather and a test may call it
    // repeatedly. References into the list from an earlier gather must not be used afterwards.
    void GatherUi() {
        ui.Clear();
        FrameContext context{world, window, scene, ui, *fonts_};
        uiGatherer.Contribute(context);
    }
    // Starts from an empty scene, so nothing from an earlier gather is left in the views or items.
    void GatherWorld() {
        scene = {};
        GatherScene(world, window, targets, scene);
    }

    World world;
    PixelSize window{1280, 720};
    TargetNames targets;
    UiGatherer uiGatherer{targets};
    FrameScene scene;
    UiDrawList ui;
    static FontCache* fonts_;
};

FontCache* RuntimeGatherers::fonts_ = nullptr;

TEST_F(RuntimeGatherers, ImagesLandWhereTheLayoutPutsThemAndScaleWithTheWindow) {
    SetResolution(1280, 720);
    UI::Image* gauge = nullptr;
    world.Build([&] {
        SceneObject& canvas = UI::CreateUIObject(world, "HUD", nullptr);
        canvas.AddComponent<UI::Canvas>();
        // The gauge spans 100 to 300 across. Its centre at 700 counted up is 20 counted down, so
        // it spans 10 to 30 there. A quarter of its width ends at 150, and the filled area is 50 x
        // 20 = 1000.
        gauge = &Element(canvas, "Fuel", {200, 20}, {200, 700}).AddComponent<UI::Image>();
        gauge->type = UI::ImageType::Filled;
        gauge->SetFillAmount(0.25f);
    });
    GatherUi();
    // A quarter of the gauge from its left edge; y is counted down from the window's top.
    Bounds b = BoundsOf(ui, UiTexture::Solid);
    EXPECT_NEAR(b.minX, 100, 0.01f);
    EXPECT_NEAR(b.maxX, 150, 0.01f);
    EXPECT_NEAR(b.minY, 10, 0.01f);
    EXPECT_NEAR(b.maxY, 30, 0.01f);
    EXPECT_NEAR(Area(ui), 1000, 0.5f);

    // Twice the reference size: everything twice as big and at the same place relative to it.
    SetResolution(2560, 1440);
    GatherUi();
    b = BoundsOf(ui, UiTexture::Solid);
    EXPECT_NEAR(b.minX, 200, 0.01f);
    EXPECT_NEAR(b.maxX, 300, 0.01f);
    EXPECT_NEAR(b.minY, 20, 0.01f);

    // A radial fill covers its share of the rect.
    gauge->fillMethod = UI::FillMethod::Radial360;
    gauge->SetFillAmount(0.5f);
    // Back to the reference size, as the doubled window would make the area four times as large.
    // Half of 200 x 20 is 2000.
    SetResolution(1280, 720);
    GatherUi();
    EXPECT_NEAR(Area(ui), 2000, 0.5f);
}

TEST_F(RuntimeGatherers, ButtonsShowTheirStateAndTextsFollowTheirLabels) {
    SetResolution(1280, 720);
    UI::Button* play = nullptr;
    UI::Text* label = nullptr;
    world.Build([&] {
        SceneObject& canvas = UI::CreateUIObject(world, "Menu", nullptr);
        canvas.AddComponent<UI::Canvas>();
        SceneObject& button = Element(canvas, "Play", {240, 80}, {640, 360});
        button.AddComponent<UI::Image>().color = Color::FromBytes(40, 160, 60);
        play = &button.AddComponent<UI::Button>();
        SceneObject& text = UI::CreateUIObject(world, "Label", &button);
        // The label takes the whole rect of the button, so centring the text in it centres the
        // text on the button.
        text.GetComponent<UI::RectTransform>()->StretchToParent();
        label = &text.AddComponent<UI::Text>();
        label->text = "Play";
        label->fontSize = 32;
        label->alignment = UI::TextAnchor::MiddleCenter;
    });
    // Gathers afresh on each call, so the colour follows the button's state at that moment. The
    // first vertex belongs to the button's image, because the label is drawn after it.
    auto buttonColour = [&] {
        GatherUi();
        const UiVertex& v = ui.Vertices().front();
        return Color{v.r, v.g, v.b, v.a};
    };
    const Color normal = buttonColour();
    EXPECT_NEAR(normal.g, 160 / 255.0f, 1e-4f);
    // The label's glyphs sit inside the button, centred.
    const Bounds glyphs = BoundsOf(ui, UiTexture::Glyphs);
    // The button is 240 x 80 around {640, 360}, so it spans 520 to 760 across and 320 to 400 down.
    // The centre is compared with some slack because the ink of the letters need not fill their
    // advance widths evenly.
    EXPECT_GT(glyphs.minX, 520);
    EXPECT_LT(glyphs.maxX, 760);
    EXPECT_NEAR((glyphs.minX + glyphs.maxX) / 2, 640, 6);
    EXPECT_GT(glyphs.minY, 320);
    EXPECT_LT(glyphs.maxY, 400);

    UI::EventSystem& events = UI::EventSystem::Of(world);
    // The middle of the window is the same point whether y is counted up or down.
    events.PointerMove({640, 360});
    const Color hovered = buttonColour();
    EXPECT_GT(hovered.r, normal.r);
    events.PointerDown({640, 360});
    const Color pressed = buttonColour();
    EXPECT_LT(pressed.g, normal.g);
    events.PointerUp({640, 360});
    // The pointer is released and taken away first, so that the next colour comes from the button
    // being non-interactable and not from a press or hover.
    events.PointerLeave();
    play->interactable = false;
    const Color disabled = buttonColour();
    // The image's own colour has red 40 and green 160, so equal channels show that the hue is
    // gone.
    EXPECT_NEAR(disabled.r, disabled.g, 1e-4f);  // greyed
    EXPECT_LT(disabled.a, 1);
    // The label of a non-interactable button fades with it.
    const UiBatch& textBatch =
        *std::find_if(ui.Batches().begin(), ui.Batches().end(),
                      [](const UiBatch& b) { return b.texture == UiTexture::Glyphs; });
    EXPECT_LT(ui.Vertices()[textBatch.first].a, 1);
}

TEST_F(RuntimeGatherers, ImagesShowPicturesAndCameraTargetsByName) {
    SetResolution(1280, 720);
    std::shared_ptr<RenderTexture> map = RenderTexture::Create("MinimapTexture", 256, 256);
    UI::Image* unknown = nullptr;
    world.Build([&] {
        SceneObject& camera = world.CreateObject("MapCamera");
        Camera& c = camera.AddComponent<Camera>();
        c.orthographic = true;
        // A camera with a target texture becomes a view of that texture's size, 256 here, and not
        // of the window's.
        c.targetTexture = map;
        SceneObject& canvas = UI::CreateUIObject(world, "HUD", nullptr);
        canvas.AddComponent<UI::Canvas>();
        Element(canvas, "Map", {256, 256}, {1100, 560}).AddComponent<UI::Image>().renderTexture =
            map;
        Element(canvas, "Star", {64, 64}, {100, 100}).AddComponent<UI::Image>().sprite = "star";
        unknown = &Element(canvas, "Odd", {64, 64}, {300, 100}).AddComponent<UI::Image>();
        unknown->sprite = "no-such-picture";
    });
    // The scene is gathered before the UI so that the view's target id is there to compare with
    // the id in the image's batch.
    GatherWorld();
    ASSERT_EQ(scene.views.size(), 1u);
    EXPECT_EQ(scene.views[0].targetWidth, 256);
    EXPECT_FALSE(scene.views[0].fog);
    // Capturing starts before the first of two gathers, so a message written on every gather would
    // show up as two lines.
    LogCapture log;
    GatherUi();
    GatherUi();
    std::vector<UiTexture> kinds;
    for (const UiBatch& b : ui.Batches())
        kinds.push_back(b.texture);
    // The batches follow the order in which the elements were created: the camera's texture, the
    // star, and the unknown picture, which falls back to a plain solid box.
    ASSERT_EQ(kinds,
              (std::vector<UiTexture>{UiTexture::Target, UiTexture::Picture, UiTexture::Solid}));
    EXPECT_EQ(ui.Batches()[0].id, scene.views[0].targetId);
    // The star is drawn from its layer of the pictures' array.
    const int star = PictureLibrary::Builtin().Find("star");
    EXPECT_EQ(ui.Vertices()[ui.Batches()[1].first].layer, static_cast<float>(star));
    // Lists the pictures this gather needs. The unknown name adds none.
    EXPECT_EQ(ui.Pictures(), std::vector<int>{star});
    // The unknown name is reported once, not every frame.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("no-such-picture"), std::string::npos);
}

TEST_F(RuntimeGatherers, RoundedBoxesAreDrawnInPlainColourShadedAsTheirPicture) {
    SetResolution(1280, 720);
    // White leaves the panel's colour alone, so the offset is the only thing this material
    // changes.
    std::shared_ptr<Material> scrolling = Material::Create("Scrolling", Color{1, 1, 1, 1});
    scrolling->mainTextureOffset = {0.1f, 0};
    UI::Image* panel = nullptr;
    world.Build([&] {
        SceneObject& canvas = UI::CreateUIObject(world, "HUD", nullptr);
        canvas.AddComponent<UI::Canvas>();
        panel = &Element(canvas, "Panel", {400, 200}, {640, 360}).AddComponent<UI::Image>();
        panel->sprite = "panel";
        panel->color = {0.5f, 0.5f, 0.5f, 0.8f};
    });
    GatherUi();
    for (const UiBatch& b : ui.Batches())
        EXPECT_EQ(b.texture, UiTexture::Solid);
    // Lighter at the top (y down) than at the bottom, as the picture's shade runs.
    float top = 0, bottom = 0, topY = 1e9f, bottomY = -1e9f;
    // Looks for the highest and lowest vertices and keeps their red channel. Vertices fainter than
    // the panel's own alpha of 0.8 are skipped, so that the shade is read where the panel has its
    // full opacity.
    for (const UiVertex& v : ui.Vertices()) {
        if (v.a < 0.8f)
            continue;
        if (v.y < topY)
            topY = v.y, top = v.r;
        if (v.y > bottomY)
            bottomY = v.y, bottom = v.r;
    }
    EXPECT_NEAR(top, 0.5f, 0.01f);
    // The shade falls to 0.82 at the bottom edge, which turns the panel's 0.5 into 0.41.
    EXPECT_NEAR(bottom, 0.5f * 0.82f, 0.01f);
    // The full rect is 80000 square pixels. One percent, or 800, is allowed for what the rounded
    // corners and the edges change.
    EXPECT_NEAR(Area(ui), 400 * 200, 400 * 200 * 0.01f);
    ASSERT_EQ(uiGatherer.Drawn().size(), 1u);
    EXPECT_FALSE(uiGatherer.Drawn()[0].flat);

    // A scrolling picture is sampled.
    panel->material = scrolling;
    GatherUi();
    EXPECT_TRUE(std::any_of(ui.Batches().begin(), ui.Batches().end(),
                            [](const UiBatch& b) { return b.texture == UiTexture::Picture; }));
}

TEST_F(RuntimeGatherers, ABarFilledFromOneSideIsARoundedBoxOverThePartItReached) {
    SetResolution(1280, 720);
    UI::Image* bar = nullptr;
    UI::Image* half = nullptr;
    world.Build([&] {
        SceneObject& canvas = UI::CreateUIObject(world, "HUD", nullptr);
        canvas.AddComponent<UI::Canvas>();
        // The bar spans 540 to 740 and is filled to half, so it reaches 640. The plain box is 100
        // wide around 590 and spans 540 to 640 too, which makes the two outlines comparable point
        // by point.
        bar = &Element(canvas, "Bar", {200, 22}, {640, 360}).AddComponent<UI::Image>();
        half = &Element(canvas, "Half", {100, 22}, {590, 360}).AddComponent<UI::Image>();
        for (UI::Image* image : {bar, half}) {
            image->sprite = "rounded";
            image->color = {0.9f, 0.5f, 0.1f, 1};
        }
        bar->type = UI::ImageType::Filled;
        bar->fillMethod = UI::FillMethod::Horizontal;
        bar->SetFillAmount(0.5f);
    });
    // Shows one of the two images alone, so that every vertex gathered belongs to it. The points
    // are copied out because the next gather clears the list.
    auto pointsOf = [&](UI::Image& shown) {
        bar->Object().SetActive(&shown == bar);
        half->Object().SetActive(&shown == half);
        GatherUi();
        std::vector<std::pair<float, float>> points;
        for (const UiVertex& v : ui.Vertices())
            points.emplace_back(v.x, v.y);
        return points;
    };
    // The same round ends as a plain box of the reached size, not the picture stretched.
    const auto filled = pointsOf(*bar);
    const auto plain = pointsOf(*half);
    ASSERT_FALSE(filled.empty());
    // Equal counts come first: the loop below indexes both lists with one counter, and a different
    // count would already mean a different shape.
    ASSERT_EQ(filled.size(), plain.size());
    for (size_t i = 0; i < filled.size(); ++i) {
        EXPECT_NEAR(filled[i].first, plain[i].first, 1e-3f) << i;
        EXPECT_NEAR(filled[i].second, plain[i].second, 1e-3f) << i;
    }
    for (const UiBatch& b : ui.Batches())
        EXPECT_EQ(b.texture, UiTexture::Solid);
}

TEST_F(RuntimeGatherers, AMaterialTintsAnImageAndScrollsItsPicture) {
    SetResolution(1280, 720);
    // Only red is below 1, so the tint shows in that channel.
    auto backdrop = Material::Create("Backdrop", Color{0.5f, 1, 1, 1});
    world.Build([&] {
        SceneObject& canvas = UI::CreateUIObject(world, "Menu", nullptr);
        canvas.AddComponent<UI::Canvas>();
        UI::Image& image =
            Element(canvas, "Sky", {1280, 720}, {640, 360}).AddComponent<UI::Image>();
        image.sprite = "gradient";
        image.material = backdrop;
    });
    GatherUi();
    ASSERT_EQ(ui.Batches().size(), 1u);
    EXPECT_FALSE(ui.Batches()[0].repeat);
    EXPECT_FLOAT_EQ(ui.Vertices()[0].r, 0.5f);
    // Kept by value before the next gather rebuilds the vertices.
    const float u = ui.Vertices()[0].u;
    // The image refers to this same material, so changing it here shows at the next gather without
    // touching the image. The shifted coordinates can run past the picture's edge, which is why
    // the batch now has to repeat it, while without an offset it did not.
    backdrop->mainTextureOffset = {0.25f, 0};
    GatherUi();
    EXPECT_TRUE(ui.Batches()[0].repeat);
    EXPECT_FLOAT_EQ(ui.Vertices()[0].u, u + 0.25f);
}

TEST_F(RuntimeGatherers, SceneHoldsRenderersCamerasByDepthAndTheSun) {
    Animation* figure = nullptr;
    world.Build([&] {
        SceneObject& sun = world.CreateObject("Sun");
        sun.transform.SetRotation(Quat::Euler(50, 30, 0));
        sun.AddComponent<DirectionalLight>().intensity = 0.5f;
        SceneObject& late = world.CreateObject("Overlay camera");
        // Created before the main camera but with a greater depth, so the views come out in the
        // wrong order if they follow creation and not depth.
        late.AddComponent<Camera>().depth = 5;
        SceneObject& main = world.CreateObject("Main camera");
        main.transform.SetPosition({0, 3, -10});
        main.AddComponent<Camera>().fieldOfView = 50;
        SceneObject& bus = world.CreateObject("Bus");
        bus.transform.SetPosition({2, 0, 4});
        MeshRenderer& body = bus.AddComponent<MeshRenderer>();
        // The size is carried by the item's matrix: the box corner at 0.5 lands at z = 4 + 0.5 x
        // 12 = 10 and y = 0.5 x 3 = 1.5.
        body.mesh = Mesh::Box({2.5f, 3, 12});
        body.SetSharedMaterial(Material::Create("Yellow", Color{1, 0.8f, 0.1f, 1}));
        SceneObject& hidden = world.CreateObject("Hidden", &bus);
        hidden.AddComponent<MeshRenderer>();
        // An inactive object gives no item, so the scene holds just the bus and the passenger's
        // head, in that order. The checks below rely on those two indices.
        hidden.SetActive(false);
        SceneObject& passenger = world.CreateObject("Passenger");
        figure = &passenger.AddComponent<Animation>();
        figure->clips = {{"idle", 2, true}, {"celebration2", 1, true}, {"celebration3", 1, true}};
        SceneObject& head = world.CreateObject("Head", &passenger);
        head.transform.SetLocalPosition({0, 1.6f, 0});
        MeshRenderer& sphere = head.AddComponent<MeshRenderer>();
        sphere.mesh = Mesh::Sphere(0.2f);
        // An unlit material gives its item full emission and takes away its shadow.
        sphere.GetMaterial().unlit = true;
    });
    GatherWorld();
    ASSERT_EQ(scene.views.size(), 2u);
    EXPECT_FLOAT_EQ(scene.views[0].fieldOfView, 50);
    EXPECT_EQ(scene.views[0].position, (Vec3{0, 3, -10}));
    ASSERT_EQ(scene.items.size(), 2u);
    const DrawItem& bus = scene.items[0];
    // The unit box scaled by the mesh size at the object's place.
    EXPECT_NEAR(bus.model.TransformPoint({0.5f, 0.5f, 0.5f}).z, 4 + 6, 1e-4f);
    EXPECT_NEAR(bus.model.TransformPoint({0.5f, 0.5f, 0.5f}).y, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(bus.color.g, 0.8f);
    EXPECT_EQ(bus.emission, 0);
    EXPECT_EQ(scene.items[1].emission, 1);
    EXPECT_FALSE(scene.items[1].castsShadow);
    // A light shines along its object's +z, and the scene stores the opposite direction, from the
    // ground towards the sun.
    const Vec3 expectedSun = -(Quat::Euler(50, 30, 0) * Vec3{0, 0, 1});
    EXPECT_NEAR(scene.light.towardsSun.y, expectedSun.y, 1e-4f);
    // White light at an intensity of 0.5.
    EXPECT_NEAR(scene.light.sunColor.r, 0.5f, 1e-4f);

    // The three clips move the figure in three different ways over a second.
    auto headPath = [&](const char* clip) {
        figure->Play(clip);
        std::vector<Vec3> path;
        for (int i = 0; i < 10; ++i) {
            GatherWorld();
            path.push_back(scene.items[1].model.TransformPoint({}));
            world.Step(0.1f);
        }
        return path;
    };
    const auto idle = headPath("idle");
    const auto jump = headPath("celebration2");
    const auto spin = headPath("celebration3");
    auto highest = [](const std::vector<Vec3>& path) {
        float h = 0;
        for (Vec3 p : path)
            h = std::max(h, p.y);
        return h;
    };
    // The head rests at a height of 1.6. Idling keeps it below 1.7, the jump lifts it above 1.9,
    // and the spin peaks between the two, so no two clips can be the same motion.
    EXPECT_LT(highest(idle), 1.7f);
    EXPECT_GT(highest(jump), 1.9f);
    EXPECT_GT(highest(spin), highest(idle));
    EXPECT_LT(highest(spin), highest(jump));
}

// Merged geometry comes as one item with its bounds and keeps its geometry alive for the frame;
// what lies flat casts no shadow; only the cameras that clear to the sky draw it, and their
// fog then takes its horizon.
TEST_F(RuntimeGatherers, CustomMeshesAndTheSkyReachTheScene) {
    auto geometry = std::make_shared<MeshGeometry>();
    // A triangle lying flat on the ground. Taking the corners as 0, 2, 1 gives the edges (0, 0, 3)
    // and (4, 0, 0), whose cross product (0, 12, 0) points up as the normals do.
    geometry->positions = {{0, 0, 0}, {4, 0, 0}, {0, 0, 3}};
    geometry->normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    geometry->colors = {Color::White(), Color::White(), Color::White()};
    geometry->indices = {0, 2, 1};
    // Has to follow the positions, since the bounds are worked out from them. The radius checked
    // below is 4, the distance from the object's origin to the farthest corner, and not the 2.5
    // that a sphere around the middle of the box would have.
    geometry->UpdateBounds();
    world.Build([&] {
        SceneObject& area = world.CreateObject("Area");
        area.transform.SetPosition({50, 0, 50});
        MeshRenderer& paint = area.AddComponent<MeshRenderer>();
        paint.mesh = Mesh::Custom(geometry);
        paint.castShadows = false;
        SceneObject& empty = world.CreateObject("Empty");
        // Geometry without any vertices gives no item, which is why only one is expected.
        empty.AddComponent<MeshRenderer>().mesh = Mesh::Custom(std::make_shared<MeshGeometry>());
        Sky& sky = world.CreateObject("Sky").AddComponent<Sky>();
        sky.horizonColor = {0.9f, 0.5f, 0.3f, 1};
        world.CreateObject("Street camera").AddComponent<Camera>().clear = CameraClear::Sky;
        SceneObject& map = world.CreateObject("Map camera");
        // The greater depth puts this camera second, so the street camera is view 0 in the checks.
        // It keeps its default way of clearing and therefore gets no sky.
        map.AddComponent<Camera>().depth = 2;
    });
    GatherWorld();
    ASSERT_EQ(scene.items.size(), 1u);
    const DrawItem& item = scene.items[0];
    EXPECT_EQ(item.mesh.shape, MeshShape::Custom);
    EXPECT_EQ(item.geometry, geometry);
    // The mesh inside the item holds a bare pointer. It stays valid because the shared pointer
    // next to it owns the same geometry.
    EXPECT_EQ(item.mesh.geometry, geometry.get());
    EXPECT_FLOAT_EQ(item.boundingRadius, 4);
    EXPECT_FALSE(item.castsShadow);
    ASSERT_TRUE(scene.sky.has_value());
    ASSERT_EQ(scene.views.size(), 2u);
    EXPECT_TRUE(scene.views[0].sky);
    EXPECT_EQ(scene.views[0].clearColor, (Color{0.9f, 0.5f, 0.3f, 1}));
    EXPECT_TRUE(scene.views[0].clearColorBuffer);
    EXPECT_FALSE(scene.views[1].sky);

    // The street camera is still set to clear to the sky, but with no active sky in the world its
    // view has none to draw.
    world.FindByName("Sky")->SetActive(false);
    GatherWorld();
    EXPECT_FALSE(scene.sky.has_value());
    EXPECT_FALSE(scene.views[0].sky);
}

}  // namespace
}  // namespace Engine::Runtime
