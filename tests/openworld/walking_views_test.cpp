// The walking camera's views in the open world: the camera button on the walking panel puts
// the walking camera on the streets, where it walks after the player along the navigation mesh
// and looks at them, and back behind the walker.
#include "engine/character/third_person_character.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "game/camera/WalkingViews.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

using WalkingViewsTest = OpenWorldTest;

TEST_F(WalkingViewsTest, TheStreetCameraWalksAfterThePlayerAndLooksAtThem) {
    openWorld();
    seconds(0.5);
    eng::GameObject* cam = world->find("PlayerCharacterCam");
    ASSERT_NE(cam, nullptr);
    auto* views = cam->getComponent<WalkingViews>();
    ASSERT_NE(views, nullptr);
    std::vector<eng::BoxCollider*> buildings;
    for (auto* b : world->findObjectsOfType<eng::BoxCollider>())
        if (b->gameObject().name == "Building") buildings.push_back(b);
    ASSERT_FALSE(buildings.empty());
    auto insideABuilding = [&] {
        eng::Vec3 p = cam->transform().position();
        for (auto* b : buildings) {
            eng::Vec3 d = p - b->transform().position();
            if (std::abs(d.x) < b->size.x * 0.5f && std::abs(d.y) < b->size.y * 0.5f &&
                std::abs(d.z) < b->size.z * 0.5f)
                return true;
        }
        return false;
    };
    auto walker = [&] { return gm->CurrentPlayer->transform().position(); };
    auto gap = [&] { return (walker() - cam->transform().position()).length(); };
    auto looksAtWalker = [&] {
        eng::Vec3 head = walker() + eng::Vec3{0, 1.6f, 0};
        return dot(cam->transform().forward(), (head - cam->transform().position()).normalized());
    };

    tap("WalkCameraButton");
    EXPECT_EQ(views->view(), WalkingViews::View::Street);
    EXPECT_FALSE(cam->getComponent<eng::CharacterFollowCamera>()->enabled());
    EXPECT_TRUE(cam->getComponent<eng::NavMeshAgent>()->enabled());
    seconds(1.0);
    EXPECT_LT(gap(), 8.0f);
    EXPECT_GT(looksAtWalker(), std::cos(20 * eng::kDeg2Rad));

    // Running off with the keys: the camera keeps up, a few steps back, out of the buildings.
    auto& in = eng::Input::ensure(*world);
    const eng::Vec3 from = walker();
    in.key("left shift", true);
    in.key("w", true);
    for (double t = 0; t < 5; t += 0.02) {
        frame(0.02f);
        ASSERT_FALSE(insideABuilding()) << "at " << t << " s";
    }
    in.key("w", false);
    in.key("left shift", false);
    EXPECT_GT((walker() - from).length(), 10.0f);
    seconds(2.0);
    EXPECT_LT(gap(), 7.5f);
    EXPECT_GT(gap(), 3.0f);
    EXPECT_GT(looksAtWalker(), std::cos(20 * eng::kDeg2Rad));

    // The player on the far side of a building: the camera goes round it by the streets.
    eng::BoxCollider* near = buildings.front();
    for (auto* b : buildings)
        if ((b->transform().position() - walker()).length() <
            (near->transform().position() - walker()).length())
            near = b;
    // Of the street points beside its four sides, the one farthest from the camera.
    const eng::Vec3 c = near->transform().position();
    eng::Vec3 onMesh;
    float best = 0;
    for (eng::Vec3 side :
         {eng::Vec3{1, 0, 0}, eng::Vec3{-1, 0, 0}, eng::Vec3{0, 0, 1}, eng::Vec3{0, 0, -1}}) {
        eng::Vec3 p =
            c + eng::Vec3{side.x * (near->size.x * 0.5f + 5), 0, side.z * (near->size.z * 0.5f + 5)};
        p.y = 0;
        eng::Vec3 ground;
        if (!eng::NavigationSystem::of(*world).navMesh()->samplePosition(p, ground, 3.0f) || ground.y > 1)
            continue;
        float d = (ground - cam->transform().position()).length();
        if (d > best) best = d, onMesh = ground;
    }
    ASSERT_GT(best, 20.0f);
    walkTo(onMesh + eng::Vec3{0, 0.1f, 0});
    bool arrived = false;
    for (double t = 0; t < 30 && !arrived; t += 0.02) {
        frame(0.02f);
        ASSERT_FALSE(insideABuilding()) << "at " << t << " s";
        arrived = gap() < 6.0f;
    }
    EXPECT_TRUE(arrived);
    seconds(1.0);
    EXPECT_GT(looksAtWalker(), std::cos(20 * eng::kDeg2Rad));

    // Back behind the walker.
    tap("WalkCameraButton");
    EXPECT_EQ(views->view(), WalkingViews::View::Behind);
    EXPECT_TRUE(cam->getComponent<eng::CharacterFollowCamera>()->enabled());
    EXPECT_FALSE(cam->getComponent<eng::NavMeshAgent>()->enabled());
    seconds(0.5);
    EXPECT_LT(gap(), 6.0f);
}

}  // namespace
}  // namespace openworld_test
