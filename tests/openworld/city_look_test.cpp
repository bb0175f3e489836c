// The open world's look as the scene builders make it: the plain look the render benchmark
// measures against, and the dressed city.
#include <gtest/gtest.h>

#include "engine/render/renderers.h"
#include "game/garage/CarParts.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

class CityLookTest : public OpenWorldTest {
  protected:
    void openWith(const std::vector<std::string>& settings) {
        scenes::registerAll(*world, settings);
        auto& s = sdk::Services::of(*world).settings();
        s.consentFormAvailable = false;
        s.fillRate = 0;
        world->instantiate("DataSaver");
        DataHolder::Instance->CurrentModeType = ModeTypes::OpenWorld;
        DataHolder::Instance->GData.TutorialCompleted = true;
        loadGamePlay();
    }
    int renderersNamed(const std::string& name) {
        int n = 0;
        for (auto* r : world->findObjectsOfType<eng::MeshRenderer>())
            if (r->gameObject().name == name) ++n;
        return n;
    }
};

TEST_F(CityLookTest, PlainLookHasBoxBuildingsAndCarsWithoutDressing) {
    openWith({"gameplay.plain=1"});
    EXPECT_EQ(named("StreetDressing"), nullptr);
    EXPECT_EQ(named("Ferry"), nullptr);
    EXPECT_GT(renderersNamed("Windows"), 10);
    EXPECT_EQ(renderersNamed("Walls"), 0);
    EXPECT_EQ(renderersNamed("Spoke"), 0);
    // The box car still takes the garage's paint.
    auto* parts = gm->PlayersCars[0].DummyVehicle->getComponent<CarParts>();
    ASSERT_NE(parts, nullptr);
    ASSERT_FALSE(parts->CarMat.empty());
    parts->ChangeColor({0.1f, 0.9f, 0.2f, 1});
    EXPECT_EQ(parts->CarMat[0]->material(0)->color(), (eng::Color{0.1f, 0.9f, 0.2f, 1}));
}

TEST_F(CityLookTest, DressedCityHasFacadesFurnitureAndShapedCars) {
    openWith({});
    EXPECT_NE(named("StreetDressing"), nullptr);
    EXPECT_EQ(renderersNamed("Windows"), 0);
    EXPECT_GT(renderersNamed("Walls"), 10);
    EXPECT_GT(renderersNamed("Spoke"), 0);
    // Street furniture is an object or two per prop: the pieces that share a material are one part.
    for (const char* prop : {"StreetLamp", "StreetTree", "Bench"}) {
        SCOPED_TRACE(prop);
        eng::GameObject* o = named(prop);
        ASSERT_NE(o, nullptr);
        auto* r = o->getComponent<eng::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->mesh->subMeshCount(), static_cast<int>(r->sharedMaterials.size()));
        EXPECT_LE(o->children().size(), 1u);  // a lamp's glowing head
    }
    // Each car's static pieces are one renderer with a part per material; the garage's paint
    // lands on the paint part of the driven car's own copy and nowhere else.
    auto* car = gm->PlayersCars[0].DrivableCar.get();
    auto* parts = car->getComponent<CarParts>();
    ASSERT_NE(parts, nullptr);
    ASSERT_EQ(parts->CarMat.size(), 1u);
    eng::Renderer* body = parts->CarMat[0].get();
    ASSERT_NE(body, nullptr);
    ASSERT_GE(body->sharedMaterials.size(), 4u);
    const eng::Color glass = body->sharedMaterials[1]->color();
    const eng::Color green{0.1f, 0.9f, 0.2f, 1};
    parts->ChangeColor(green);
    EXPECT_EQ(body->sharedMaterials[0]->color(), green);
    EXPECT_EQ(body->sharedMaterials[1]->color(), glass);
    auto* twin = gm->PlayersCars[0].DummyVehicle->getComponent<CarParts>();
    ASSERT_NE(twin, nullptr);
    EXPECT_NE(twin->CarMat[0]->sharedMaterials[0]->color(), green);  // the parked car keeps its own
}

}  // namespace
}  // namespace openworld_test
