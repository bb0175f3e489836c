// The phone's slot table, ground snapping, free-spot ray and dial pad on a small fixture world.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/gameplay/GameManager.h"
#include "game/phone/MobileController.h"
#include "tests/physics/physics_fixture.h"

using eng::Vec3;

namespace {

// Checks the phone's spawning rules without the full city: first the pure table that turns a slot
// into a template and flags, then a MobileController wired by hand to a flat ground, a player and
// simple car templates. Slots go in through tempInt or a dialled code, time is run forward, and
// the spawned object is looked up by name. The car list built here gives each car a numbered
// template, so a result shows which index was used.
std::vector<PlayerCar> carsWithTemplates(int n) {
    std::vector<PlayerCar> cars(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) cars[k].DummyTemplate = "Car" + std::to_string(k);
    return cars;
}

TEST(ProductSlotTable, EachSlotSpawnsItsTemplateAtItsPoint) {
    auto cars = carsWithTemplates(21);
    // The "P" prefix keeps these apart from the "Car" templates, so a case also proves which of
    // the two lists was read.
    std::vector<std::string> products(40);
    for (int i = 0; i < 40; ++i) products[i] = "P" + std::to_string(i);
    // The cases sit around the edges of the ranges: slots 0 to 20 take the car with the same
    // index, 21 to 24 reuse Car0 with different flags, and from 25 on the slot indexes the product
    // list directly, so 25 gives P25.
    struct Case {
        int slot;
        const char* templ;
        bool air, snap;
    } const cases[] = {
        {0, "Car0", false, true},  {1, "Car1", false, true},   {20, "Car20", false, true},
        {21, "Car0", false, true}, {22, "Car0", false, false}, {23, "Car0", true, false},
        {24, "Car0", true, false}, {25, "P25", true, false},   {26, "P26", false, false},
        {35, "P35", false, false}, {36, "P36", true, false},   {39, "P39", true, false},
    };
    for (const auto& c : cases) {
        auto s = productForSlot(c.slot, cars, products);
        ASSERT_TRUE(s.has_value()) << "slot " << c.slot;
        EXPECT_EQ(s->templatePath, c.templ) << "slot " << c.slot;
        EXPECT_EQ(s->air, c.air) << "slot " << c.slot;
        EXPECT_EQ(s->activateAndSnap, c.snap) << "slot " << c.slot;
    }
    // With 40 products the last slot is 39, so 40 is the first one past the end.
    for (int slot : {-1, 40, 1000}) EXPECT_FALSE(productForSlot(slot, cars, products)) << slot;
    // A car slot the scene has no car for, and a short product list, spawn nothing.
    EXPECT_FALSE(productForSlot(9, carsWithTemplates(7), products));
    // Slot 30 reads product 30, while a list of 20 ends at index 19.
    EXPECT_FALSE(productForSlot(30, cars, std::vector<std::string>(20)));
}

// Builds the smallest scene the phone can spawn in. Both spawn points hang under a rig under the
// player, so moving the player moves them too.
class PhoneFixture : public physics_test::PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        world->build([&] {
            ground(400);
            gm = world->createObject("GameManager")->addComponent<GameManager>();
            gm->PlayersCars = carsWithTemplates(13);
            // Each factory names its object after its index, which lets a test see which template
            // ran. The index is captured by value because the factory is called after the loop has
            // ended.
            for (int k = 0; k < 13; ++k)
                world->templates().add("Car" + std::to_string(k), [k](eng::World& w) {
                    auto* o = w.createObject("Spawned" + std::to_string(k));
                    o->tag = "DemoCar";
                    return o;
                });
            player = world->createObject("Player");
            gm->PlayerBasic = player;
            auto* rig = world->createObject("Rig", player);
            auto* groundPoint = world->createObject("Ground", rig);
            // The point floats 3 m up, so a snapped car can only reach its expected height by
            // being lowered to the ground.
            groundPoint->transform().setLocalPosition({0, 3, 7});
            auto* airPoint = world->createObject("Air", rig);
            airPoint->transform().setLocalPosition({0, 5, 13});
            auto* phoneObj = world->createObject("Mobile");
            phone = phoneObj->addComponent<MobileController>();
            phone->transformToInstantiateProduct = groundPoint;
            phone->transformToInstantiateProductHeli = airPoint;
            phone->realPlayer = rig;
            phone->inputField = world->createObject("Field")->addComponent<eng::InputField>();
            phone->errorScreen = world->createObject("Error");
            phone->congratScreen = world->createObject("Congrat");
            phone->errorScreen->setActive(false);
            phone->congratScreen->setActive(false);
            // Every product is Car3, so a spawn that comes from the product list shows up as
            // Spawned3.
            phone->products = std::vector<std::string>(40, "Car3");
            // The two lists differ on purpose: "101#" is in both and is accepted, while "*7025#"
            // is only in codeTable and gets the error screen.
            phone->codeTable = {"101#", "2009#", "*7025#"};
            phone->cheatCodes = {"101#", "2009#", "*0000#"};
        });
        // Switched off before the first frame, so the manager only serves as the holder of the car
        // list and the player.
        gm->setEnabled(false);
        frame();
    }
    eng::GameObject* spawnedNamed(const std::string& name) { return world->find(name); }
    GameManager* gm = nullptr;
    MobileController* phone = nullptr;
    eng::GameObject* player = nullptr;
};

TEST_F(PhoneFixture, SnappedCarsRestAtTheirSlotsHeightAboveTheGround) {
    struct Case {
        int slot;
        float height;
    } const cases[] = {{5, 1.0f}, {10, 1.2f}, {12, 0.0f}, {21, 1.0f}};
    for (const auto& c : cases) {
        // SpawnNow takes its slot from tempInt, so this has to be set first.
        phone->tempInt = c.slot;
        phone->SpawnNow();
        run(0.3);
        // Slot 21 reuses the first car, so its object is called Spawned0.
        std::string name = "Spawned" + std::to_string(c.slot == 21 ? 0 : c.slot);
        auto* o = spawnedNamed(name);
        ASSERT_NE(o, nullptr) << "slot " << c.slot;
        EXPECT_NEAR(o->transform().position().y, c.height, 1e-3f) << "slot " << c.slot;
        EXPECT_NEAR(o->transform().position().z, 7, 1e-3f) << "at the ground spawn point";
        // Removed at once so that the next slot's car lands on bare ground rather than on this
        // one.
        world->destroyNow(o);
    }
}

TEST_F(PhoneFixture, FreeSpotRayCases) {
    // Nothing within 100 m: free, yet CanSpawn does nothing.
    EXPECT_TRUE(phone->CanSpawnHere());
    phone->tempInt = 3;
    phone->CanSpawn();
    run(0.3);
    EXPECT_EQ(spawnedNamed("Spawned3"), nullptr);

    // A parked car ahead blocks; CanSpawn only logs.
    auto* parked = box("Parked", {0, 1, 30}, {2, 2, 4});
    parked->tag = "DemoCar";
    frame();
    EXPECT_FALSE(phone->CanSpawnHere());
    phone->CanSpawn();
    run(0.3);
    EXPECT_EQ(spawnedNamed("Spawned3"), nullptr);

    // Anything else ahead is free, and CanSpawn spawns.
    parked->tag = "Untagged";
    // Only the tag has changed and the box still stands in the way, so it is the tag that decides
    // whether the spot is free.
    EXPECT_TRUE(phone->CanSpawnHere());
    phone->CanSpawn();
    run(0.3);
    EXPECT_NE(spawnedNamed("Spawned3"), nullptr);
}

TEST_F(PhoneFixture, DialPadBuildsClearsAndChecksCodes) {
    phone->ClearNumber();  // nothing to remove
    EXPECT_EQ(phone->inputField->text(), "");
    // The trailing 9 is there to be removed: one ClearNumber drops only the last character and
    // leaves "101#".
    for (const char* k : {"1", "0", "1", "#", "9"}) phone->DialPadClicked(k);
    phone->ClearNumber();
    EXPECT_EQ(phone->inputField->text(), "101#");

    // An accepted code spawns its product at the ground point of the moment the answer comes.
    phone->TempMethod();
    // The player moves while the call is still waiting, so a car at x = 50 rather than 0 shows
    // that the point is read when the answer comes, not when the call starts.
    player->transform().setPosition({50, 0, 0});
    run(4.1);
    EXPECT_TRUE(phone->congratScreen->activeSelf());
    auto* made = spawnedNamed("Spawned3");
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->transform().position().x, 50, 1e-3f);
    EXPECT_EQ(phone->transformToInstantiateProduct->transform().parent(), &phone->realPlayer->transform());
    run(1.1);
    EXPECT_EQ(phone->inputField->text(), "");

    // A code the phone does not accept shows the error screen.
    phone->gameObject().setActive(true);
    // The pad appends whatever string it is given, so one click can enter the whole code.
    phone->DialPadClicked("*7025#");
    phone->TempMethod();
    run(4.1);
    EXPECT_TRUE(phone->errorScreen->activeSelf());
    run(1.1);
    EXPECT_EQ(phone->inputField->text(), "");
}

}  // namespace
