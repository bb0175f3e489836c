// The vision cone: the fan's vertices and triangles, hit distances against obstacles, the
// colour switch while the player is in sight and not behind cover, the one-ray fan, the angle
// kept in radians, and the guards of the real scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers.h"
#include "engine/sdk/services.h"
#include "game/companions/EnemyVision.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/GameManager.h"
#include "scenes/scene_list.h"
#include "tests/support/fixture.h"

namespace {

using eng::Vec3;

class VisionTest : public testing_support::WorldTest {
  protected:
    EnemyVision* watcher(int rays = 120, float angle = 90, float range = 10) {
        auto* o = world->createObject("Watcher");
        o->transform().setPosition({0, 1, 0});  // looking along +z
        auto* v = o->addComponent<EnemyVision>();
        v->VisionConeResolution = rays;
        v->VisionAngle = angle;
        v->VisionRange = range;
        v->VisionConeMaterial = std::make_shared<eng::Material>("Cone", eng::ShaderKind::Unlit);
        v->BaseColor = {0, 1, 0, 0.3f};
        v->PlayerInSightColor = {1, 0, 0, 0.5f};
        return v;
    }
    eng::GameObject* block(const char* name, Vec3 at, Vec3 size, const char* tag = "Untagged") {
        auto* o = world->createObject(name);
        o->tag = tag;
        o->transform().setPosition(at);
        o->addComponent<eng::BoxCollider>()->size = size;
        return o;
    }
    float rimLength(const EnemyVision& v, size_t k) const {
        return v.coneMesh()->vertices[k].position.length();
    }
};

TEST_F(VisionTest, TheFanSpansTheAngleAndStopsAtObstacles) {
    auto* v = watcher(121, 90, 10);
    block("Wall", {0, 1, 5.5f}, {4, 2, 1});  // its near face 5 ahead
    frame();
    EXPECT_NEAR(v->VisionAngle, 90 * 0.017453292f, 1e-6);  // converted once, on the first frame
    const auto& m = *v->coneMesh();
    ASSERT_EQ(m.vertices.size(), 122u);
    ASSERT_EQ(m.indices.size(), 3u * 121 - 3);
    EXPECT_EQ(m.vertices[0].position, Vec3{});
    EXPECT_EQ((std::vector<uint32_t>{m.indices[0], m.indices[1], m.indices[2]}),
              (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(m.indices.back(), 121u);
    // First and last rays at -45 and +45 degrees, in the object's local frame, full range.
    Vec3 first = m.vertices[1].position, last = m.vertices[121].position;
    EXPECT_NEAR(std::atan2(first.x, first.z) * eng::kRad2Deg, -45, 1e-3);
    EXPECT_NEAR(std::atan2(last.x, last.z) * eng::kRad2Deg, 45, 1e-3);
    EXPECT_NEAR(first.length(), 10, 1e-3);
    EXPECT_NEAR(rimLength(*v, 61), 5, 0.02f);  // the middle ray ends on the wall
    EXPECT_FALSE(v->CanSeePlayer);
    EXPECT_EQ(v->VisionConeMaterial->color(), v->BaseColor);
    frame();
    EXPECT_NEAR(v->VisionAngle, 90 * 0.017453292f, 1e-6);  // not converted again
}

TEST_F(VisionTest, ThePlayerInSightTurnsTheConeRedUntilCoverHidesThem) {
    auto* v = watcher();
    auto* player = block("Player", {3, 1, 6}, {0.6f, 1.8f, 0.6f}, "Player");
    frame();
    EXPECT_TRUE(v->CanSeePlayer);
    EXPECT_EQ(v->VisionConeMaterial->color(), v->PlayerInSightColor);
    block("Crate", {1.5f, 1, 3}, {2, 2, 0.5f});  // between the watcher and the player
    frame();
    EXPECT_FALSE(v->CanSeePlayer);
    EXPECT_EQ(v->VisionConeMaterial->color(), v->BaseColor);
    player->transform().setPosition({-2, 1, 4});  // out from behind the crate, still ahead
    frame();
    EXPECT_TRUE(v->CanSeePlayer);
    player->transform().setPosition({0, 1, -4});  // behind the watcher
    frame();
    EXPECT_FALSE(v->CanSeePlayer);
    // A player on a layer the rays do not stop at is not seen.
    player->transform().setPosition({0, 1, 4});
    player->layer = 5;
    v->VisionObstructingLayer = eng::kAllLayers & ~eng::layerBit(5);
    frame();
    EXPECT_FALSE(v->CanSeePlayer);
}

TEST_F(VisionTest, OneRayLooksAlongTheLeftEdgeAndNoneDrawsNothing) {
    auto* one = watcher(1, 90, 10);
    frame();
    ASSERT_EQ(one->coneMesh()->vertices.size(), 2u);
    EXPECT_TRUE(one->coneMesh()->indices.empty());
    Vec3 ray = one->coneMesh()->vertices[1].position;
    EXPECT_NEAR(std::atan2(ray.x, ray.z) * eng::kRad2Deg, -45, 1e-3);
    eng::LogCapture log;
    auto* none = watcher(0);
    frame();
    frame();
    EXPECT_TRUE(none->coneMesh()->vertices.empty());
    EXPECT_TRUE(log.contains("needs at least one ray"));
}

class GuardSceneTest : public testing_support::WorldTest {};

TEST_F(GuardSceneTest, HarbourGuardsSeeThePlayerWhoWalksIntoTheirCone) {
    scenes::registerAll(*world);
    sdk::Services::of(*world).settings().consentFormAvailable = false;
    world->instantiate("DataSaver");
    DataHolder::Instance->GData.TutorialCompleted = true;
    DataHolder::Instance->CurrentModeType = ModeTypes::OpenWorld;
    world->loadSceneNow(world->scenes().indexOf("GamePlay"));
    run(0.5, 0.02f);
    auto guards = world->findObjectsOfType<EnemyVision>();
    ASSERT_GE(guards.size(), 2u);
    EnemyVision* guard = guards.front();
    EXPECT_FALSE(guard->CanSeePlayer);
    eng::GameObject* player = GameManager::Instance->PlayerBasic.get();
    eng::Transform& eye = guard->transform();
    Vec3 inFront = eye.position() + eye.forward() * 4.0f;
    player->transform().setPosition({inFront.x, 0.05f, inFront.z});
    run(0.1, 0.02f);
    EXPECT_TRUE(guard->CanSeePlayer);
    EXPECT_EQ(guard->VisionConeMaterial->color(), guard->PlayerInSightColor);
}

}  // namespace
