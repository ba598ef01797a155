/*
 * Checks how ObjectPool hands out clones of a template and takes them back. A clone counts as free
 * while it is switched off, so a take looks for one of those first, switches it on, and makes a
 * new clone only when none is left. The world owns the clones as scene objects, which is why the
 * tests also destroy clones and the template behind the pool's back.
 */
#include "economy/object_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace Zelqor::Economy {
namespace {

using Engine::SceneObject;
using Engine::Vec3;

class Marker : public Engine::ComponentOf<Marker, Engine::Component> {};

class ObjectPoolTest : public ::testing::Test {
  protected:
    Engine::World world;
    // The two references are initialised from world, so world has to stay declared above them.
    SceneObject& coin = world.CreateTemplate("Coin");
    SceneObject& container = world.CreateObject("Container");

    void SetUp() override {
        coin.AddComponent<Marker>();
        coin.transform.SetLocalPosition({1, 2, 3});
        // The container stands away from the origin so that local and world placement differ: a
        // clone at local (1, 2, 3) under it is at world (101, 2, 3).
        container.transform.SetPosition({100, 0, 0});
    }
};

TEST_F(ObjectPoolTest, MakesItsInitialClonesSwitchedOffUnderItsParent) {
    ObjectPool pool(coin, 2, &container);
    const auto objects = pool.InstantiatedObjects();
    ASSERT_EQ(objects.size(), 2u);
    for (SceneObject* object : objects) {
        EXPECT_EQ(object->Name(), "Coin");
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_EQ(object->Parent(), &container);
        // Placed without keeping the world placement: the template's placement becomes local.
        EXPECT_EQ(object->transform.LocalPosition(), (Vec3{1, 2, 3}));
        EXPECT_NE(object->GetComponent<Marker>(), nullptr);
    }
}

TEST_F(ObjectPoolTest, ReusesInCreationOrderAndGrowsWhenAllAreInUse) {
    ObjectPool pool(coin, 1, &container);
    SceneObject* first = pool.GetObject();
    SceneObject* second = pool.GetObject();  // the only one is in use: a new clone
    SceneObject* third = pool.GetObject();
    EXPECT_EQ(pool.InstantiatedObjects(), (std::vector<SceneObject*>{first, second, third}));
    EXPECT_TRUE(first->ActiveSelf() && second->ActiveSelf() && third->ActiveSelf());

    // Switching an object off is what gives it back.
    third->SetActive(false);
    // The third is given back before the first, yet the first is taken first: the search follows
    // the order of creation, not of return.
    first->SetActive(false);
    EXPECT_EQ(pool.GetObject(), first);
    EXPECT_EQ(pool.GetObject(), third);
    EXPECT_EQ(pool.InstantiatedObjects().size(), 3u);
}

TEST_F(ObjectPoolTest, TakesUnderANewParentAndReturnsToItsOwn) {
    ObjectPool pool(coin, 1, &container);
    SceneObject& holder = world.CreateObject("Holder");
    holder.transform.SetPosition({0, 50, 0});

    Marker* marker = pool.GetObject<Marker>(&holder);
    ASSERT_NE(marker, nullptr);
    SceneObject& taken = marker->Object();
    EXPECT_EQ(taken.Parent(), &holder);
    EXPECT_EQ(taken.transform.LocalPosition(), (Vec3{1, 2, 3}));

    pool.ReturnObjectToPool(taken);
    EXPECT_FALSE(taken.ActiveSelf());
    EXPECT_EQ(taken.Parent(), &container);
    EXPECT_EQ(taken.transform.LocalPosition(), (Vec3{1, 2, 3}));
}

TEST_F(ObjectPoolTest, TypedTakeOfAMissingComponentGivesNone) {
    SceneObject& plain = world.CreateTemplate("Plain");
    ObjectPool pool(plain, 0, nullptr);
    // The take still makes a clone. Only the lookup of the component on it comes back empty, so
    // the pool holds one object afterwards.
    EXPECT_EQ(pool.GetObject<Marker>(), nullptr);
    EXPECT_EQ(pool.InstantiatedObjects().size(), 1u);
}

TEST_F(ObjectPoolTest, ReturnsAndDestroysAll) {
    ObjectPool pool(coin, 0, &container);
    SceneObject& holder = world.CreateObject("Holder");
    pool.GetObject(&holder);
    pool.GetObject(&holder);
    // Returning moves the clones back under the container as well as switching them off, which
    // leaves the holder without children.
    pool.ReturnAllObjectsToPool();
    for (SceneObject* object : pool.InstantiatedObjects()) {
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_EQ(object->Parent(), &container);
    }
    EXPECT_EQ(holder.ChildCount(), 0u);

    // A Ref turns false once its object is destroyed, where a plain pointer could no longer be
    // tested.
    Engine::Ref<SceneObject> one(pool.InstantiatedObjects().front());
    pool.DestroyAllObjects();
    EXPECT_TRUE(pool.InstantiatedObjects().empty());
    EXPECT_FALSE(one);
}

TEST_F(ObjectPoolTest, ForgetsClonesDestroyedElsewhere) {
    ObjectPool pool(coin, 2, &container);
    SceneObject* doomed = pool.InstantiatedObjects().front();
    world.DestroyImmediate(*doomed);
    SceneObject* taken = pool.GetObject();
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->IsAlive());
    // Of the two initial clones one is gone, and the take reuses the other: the list has one
    // entry, with neither the dead clone nor a new one.
    EXPECT_EQ(pool.InstantiatedObjects(), (std::vector<SceneObject*>{taken}));
}

TEST_F(ObjectPoolTest, ADestroyedTemplateMakesNothingAndSaysSo) {
    SceneObject& doomed = world.CreateTemplate("Doomed");
    ObjectPool pool(doomed, 0, &container);
    world.DestroyImmediate(doomed);
    Engine::LogCapture log;
    EXPECT_EQ(pool.GetObject(), nullptr);
    // The typed take has to cope with getting no object before it looks for the component. Each of
    // the two takes logs the message once.
    EXPECT_EQ(pool.GetObject<Marker>(), nullptr);
    EXPECT_EQ(log.Count("ObjectPool cannot make an object: its template has been destroyed"), 2);
}

TEST_F(ObjectPoolTest, PoolContainerKeepsItsWorldPlacement) {
    SceneObject& made = ObjectPool::CreatePoolContainer(&container, "Coins");
    EXPECT_EQ(made.Name(), "Coins");
    EXPECT_EQ(made.Parent(), &container);
    EXPECT_EQ(made.transform.Position(), (Vec3{0, 0, 0}));
    // The container's parent is at x = 100, so staying at world x = 0 needs a local x of 0 - 100 =
    // -100.
    EXPECT_EQ(made.transform.LocalPosition(), (Vec3{-100, 0, 0}));
}

}  // namespace
}  // namespace Zelqor::Economy
