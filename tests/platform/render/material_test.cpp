/*
 * Checks who shares a Material and who owns a copy. Two renderers start on the same material;
 * SharedMaterial gives whatever a renderer draws with, while GetMaterial makes a private copy on
 * first use and switches the renderer to it. The tests then change colours on one side and look
 * for them on the other, including after the shared material is set again and after an object is
 * cloned.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::MeshRenderer;

class MaterialSharing : public ::testing::Test {
  protected:
    Engine::World world;
    std::shared_ptr<Material> dots = Material::Create("Dots");
    // AddRenderer uses world and dots, so both have to be declared, and thus built, before the two
    // renderers.
    MeshRenderer& a = AddRenderer("A");
    MeshRenderer& b = AddRenderer("B");

    MeshRenderer& AddRenderer(const char* name) {
        auto& r = world.CreateObject(name).AddComponent<MeshRenderer>();
        r.SetSharedMaterial(dots);
        return r;
    }
};

TEST_F(MaterialSharing, ChangingTheSharedMaterialChangesEveryRendererThatHoldsIt) {
    a.SharedMaterial()->color = Color::Green();
    EXPECT_EQ(b.SharedMaterial()->color, Color::Green());
    EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial());
}

TEST_F(MaterialSharing, OwnMaterialIsCopiedOnceAndChangesNoOtherRenderer) {
    dots->color = Color::Red();
    Material& own = a.GetMaterial();
    EXPECT_EQ(own.color, Color::Red()) << "the copy starts from the shared material";
    own.color = Color::Blue();

    EXPECT_EQ(&a.GetMaterial(), &own) << "asking again gives the same copy";
    EXPECT_EQ(a.SharedMaterial(), &own) << "the renderer now draws with its own copy";
    EXPECT_EQ(b.SharedMaterial()->color, Color::Red());
    EXPECT_EQ(dots->color, Color::Red());

    dots->color = Color::White();
    EXPECT_EQ(a.SharedMaterial()->color, Color::Blue()) << "the copy no longer follows";
}

TEST_F(MaterialSharing, SettingASharedMaterialDropsTheOwnCopy) {
    a.GetMaterial().color = Color::Blue();
    a.SetSharedMaterial(dots);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.SharedMaterial(), dots.get());
    EXPECT_NE(&a.GetMaterial(), dots.get()) << "a new copy, not the shared one";
}

TEST_F(MaterialSharing, RendererWithoutMaterialGetsAFreshOneOnAsking) {
    auto& bare = world.CreateObject("Bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.SharedMaterial(), nullptr);
    EXPECT_EQ(bare.GetMaterial().color, Color::White());
    EXPECT_TRUE(bare.HasOwnMaterial());
}

TEST_F(MaterialSharing, CloneDrawsWithTheSameMaterialButCopiesItsOwnSeparately) {
    a.GetMaterial().color = Color::Blue();
    Engine::SceneObject& copy = world.Instantiate(a.Object());
    auto* cloned = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(cloned, nullptr);
    // The clone points at the material the first renderer owns instead of copying it, yet does not
    // count as its owner. Its first GetMaterial therefore copies, which keeps the original blue
    // when the clone turns green.
    EXPECT_EQ(cloned->SharedMaterial(), a.SharedMaterial());
    EXPECT_FALSE(cloned->HasOwnMaterial());

    cloned->GetMaterial().color = Color::Green();
    EXPECT_EQ(a.SharedMaterial()->color, Color::Blue()) << "the template keeps its look";
}

}  // namespace
