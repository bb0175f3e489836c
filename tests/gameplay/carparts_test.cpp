// Customisation catalogs, their stored progress, and CarParts' algorithms.
#include "game/garage/CarParts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/garage/Catalogs.h"
#include "game/garage/SaveLoadCatalog.h"
#include "tests/support/fixture.h"

using eng::Color;
using eng::Vec3;

namespace {

// Gives the tests a world with six wheel templates and cars to fit them on. Templates belong to
// the world they were added to, so a test that calls makeWorld has to call registerWheels again
// before a car there can receive new wheels. Progress and car records lie under dataPath, and
// makeWorld(true) keeps them, which is how the tests imitate a restart.
class CarPartsTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        registerWheels();
    }
    void registerWheels() {
        for (int i = 0; i < 6; ++i) {
            std::string path = "Wheels/Wheel" + std::to_string(i);
            // Each created object is named after its template path, so a test can tell from the
            // name which wheel was fitted. The path is captured by value because the factory
            // outlives this loop pass.
            world->templates().add(path, [path](eng::World& w) { return w.createObject(path); });
        }
    }
    // A car with four wheel anchors, right-side anchors at positive local x, each holding a wheel.
    CarParts* makeCar(bool dummy = false, bool withOldWheels = true) {
        CarParts* parts = nullptr;
        world->build([&] {
            auto* car = world->createObject("Car");
            parts = car->addComponent<CarParts>();
            parts->isDummyCar = dummy;
            // Same order as the anchor list below: front left, front right, rear left, rear right.
            // The sign of x is what later decides whether a wheel is mirrored.
            const Vec3 spots[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
            eng::Ref<eng::GameObject>* anchors[4] = {&parts->FL, &parts->FR, &parts->RL, &parts->RR};
            for (int i = 0; i < 4; ++i) {
                auto* a = world->createObject("Anchor" + std::to_string(i), car);
                a->transform().setLocalPosition(spots[i]);
                if (withOldWheels) world->createObject("OldWheel", a);
                *anchors[i] = a;
            }
            for (int i = 0; i < 4; ++i) parts->Spoliers.push_back(world->createObject("Spoiler", car));
            parts->Neo = world->createObject("Neon", car);
            parts->MatNeo = {std::make_shared<eng::Material>("Neon")};
        });
        return parts;
    }
};

TEST_F(CarPartsTest, CatalogsLoadFromTheirResourcePathsWithAMixOfLockedAndOpenEntries) {
    // Indexed by the numeric value of CustomKind, so a reordered or added kind needs its minimum
    // moved or added here too.
    const int minimum[kCustomKindCount] = {6, 10, 4, 8, 6, 6, 6, 6};
    for (int k = 0; k < kCustomKindCount; ++k) {
        auto kind = static_cast<CustomKind>(k);
        int n = catalogs::count(kind);
        EXPECT_GE(n, minimum[k]) << catalogs::resourcePath(kind);
        int open = 0, videos = 0, priced = 0;
        for (int i = 0; i < n; ++i) {
            open += catalogs::unlocked(kind, i);
            videos += catalogs::totalVideos(kind, i) > 0;
            priced += catalogs::price(kind, i) > 0;
        }
        // More than none but fewer than n open entries proves that the catalog holds both open and
        // locked ones.
        EXPECT_GT(open, 0) << k;
        EXPECT_LT(open, n) << k;
        EXPECT_GT(videos, 0) << k;
        EXPECT_GT(priced, 0) << k;
    }
    ASSERT_NE(ChangableWheels::Instance(), nullptr);
    EXPECT_EQ(ChangableWheels::Instance()->wheels[0].wheel, "Wheels/Wheel0");
    EXPECT_EQ(ChangableWheels::Instance(), ChangableWheels::Instance());  // cached
}

TEST_F(CarPartsTest, MissingOrForeignCatalogAssetYieldsNone) {
    auto folder = testing_support::freshDataFolder();
    std::filesystem::create_directories(folder + "/Neo");
    // The neon file is well-formed JSON but names another class, while the wheel catalog has no
    // file at all. The two lookups below thus cover both reasons for getting null.
    eng::files::writeTextAtomic(folder + "/Neo/ChangeNeo.json", R"({"class":"ColorChange","Colors":[]})");
    world.reset();
    eng::WorldConfig cfg;
    // Only the assets folder changes; stored data stays where the fixture put it.
    cfg.persistentDataPath = dataPath;
    cfg.assetsPath = folder;
    world = std::make_unique<eng::World>(cfg);
    eng::LogCapture log;
    EXPECT_EQ(ChangableWheels::Instance(), nullptr);
    EXPECT_EQ(ChangeNeo::Instance(), nullptr);
    EXPECT_TRUE(log.contains("is not a ChangeNeo"));
    EXPECT_EQ(catalogs::count(CustomKind::Wheels), 0);
    catalogs::unlock(CustomKind::Wheels, 0);  // nothing to unlock, nothing breaks
    std::filesystem::remove_all(folder);
}

TEST_F(CarPartsTest, UnlocksAndWatchedVideosSurviveARestart) {
    int locked = 2;  // wheel 2 needs two videos
    ASSERT_FALSE(catalogs::unlocked(CustomKind::Wheels, locked));
    ASSERT_EQ(catalogs::totalVideos(CustomKind::Wheels, locked), 2);
    // One of the two videos is not enough to unlock. The count of 1 has to survive the restart, so
    // that the single video added afterwards makes 2 of 2 and opens the wheel.
    catalogs::addWatchedVideo(CustomKind::Wheels, locked);
    EXPECT_FALSE(catalogs::unlocked(CustomKind::Wheels, locked));
    catalogs::unlock(CustomKind::BodyColor, 5);

    makeWorld(true);
    EXPECT_EQ(catalogs::watchedVideos(CustomKind::Wheels, locked), 1);
    catalogs::addWatchedVideo(CustomKind::Wheels, locked);
    EXPECT_TRUE(catalogs::unlocked(CustomKind::Wheels, locked));
    EXPECT_TRUE(catalogs::unlocked(CustomKind::BodyColor, 5));
    EXPECT_TRUE(eng::files::exists(dataPath + "/WheelsData.json"));
    EXPECT_TRUE(eng::files::exists(dataPath + "/ColorData.json"));

    // A second restart shows that the unlock earned through videos was itself stored, not just
    // held in memory.
    makeWorld(true);
    EXPECT_TRUE(catalogs::unlocked(CustomKind::Wheels, locked));
}

TEST_F(CarPartsTest, DamagedProgressFileIsSetAsideAndTheCatalogKeepsItsOwnUnlocks) {
    // Written before the first neon lookup, which is what reads the progress file. The unreadable
    // file is renamed instead of overwritten, and entries 0 and 1 keep the open and locked states
    // that the catalog itself gives them.
    eng::files::writeTextAtomic(dataPath + "/ChangeNeo.json", "{not json");
    eng::LogCapture log;
    EXPECT_TRUE(catalogs::unlocked(CustomKind::Neon, 0));
    EXPECT_FALSE(catalogs::unlocked(CustomKind::Neon, 1));
    EXPECT_TRUE(log.contains("is damaged"));
    EXPECT_FALSE(eng::files::exists(dataPath + "/ChangeNeo.json"));
    EXPECT_TRUE(eng::files::exists(dataPath + "/ChangeNeo.json.corrupt-1"));
}

TEST_F(CarPartsTest, ChangeWheelsMirrorsExactlyTheRightSideWheelsAndReplacesTheOldOnes) {
    CarParts* car = makeCar();
    car->ChangeWheels("Wheels/Wheel3");
    for (auto* anchor : {&car->FL, &car->FR, &car->RL, &car->RR}) {
        // A single child means that the old wheel is already gone, not merely hidden or waiting
        // for a later frame.
        ASSERT_EQ((*anchor)->children().size(), 1u);
        auto* wheel = (*anchor)->children()[0];
        EXPECT_EQ(wheel->name, "Wheels/Wheel3");
        bool right = (*anchor)->transform().localPosition().x > 0;
        // One wheel model serves both sides: an anchor at x = 0.8 gets scale -1 so that the
        // wheel's outer face points outwards, and one at x = -0.8 keeps 1.
        EXPECT_FLOAT_EQ(wheel->transform().localScale().x, right ? -1.0f : 1.0f);
        EXPECT_NEAR(distance(wheel->transform().position(), (*anchor)->transform().position()), 0, 1e-5);
    }
    // An anchor without a previous wheel keeps the new one; a missing template keeps the old one.
    CarParts* bare = makeCar(false, false);
    bare->ChangeWheels("Wheels/Wheel1");
    EXPECT_EQ(bare->FL->children().size(), 1u);
    bare->ChangeWheels("Wheels/NoSuchWheel");
    ASSERT_EQ(bare->FL->children().size(), 1u);
    EXPECT_EQ(bare->FL->children()[0]->name, "Wheels/Wheel1");
}

TEST_F(CarPartsTest, SpoilersShowOneModelAndLockedOrNegativeChoicesHideAll) {
    CarParts* car = makeCar();
    auto shown = [&] {
        std::vector<bool> v;
        for (auto& s : car->Spoliers) v.push_back(s->activeSelf());
        return v;
    };
    car->ChangeSpoiler(2);
    EXPECT_THAT(shown(), testing::ElementsAre(false, false, true, false));
    // A negative index means no spoiler. LoadChangeSpoilers below also consults the catalog, so a
    // locked entry ends in the same state as -1.
    car->ChangeSpoiler(-1);
    EXPECT_THAT(shown(), testing::ElementsAre(false, false, false, false));
    car->LoadChangeSpoilers(0);  // entry 0 is open
    EXPECT_THAT(shown(), testing::ElementsAre(true, false, false, false));
    car->LoadChangeSpoilers(3);  // entry 3 is locked
    EXPECT_THAT(shown(), testing::ElementsAre(false, false, false, false));
}

TEST_F(CarPartsTest, NeonFollowsTheUnlockRulesAndUsesTheGammaScaledEmission) {
    CarParts* car = makeCar();
    eng::Material* mat = car->MatNeo[0].get();
    ChangeNeo* neo = ChangeNeo::Instance();
    ASSERT_NE(neo, nullptr);
    // Locks every entry, and the neon is switched on by hand, so finding it off afterwards proves
    // that SetNeoColor turned it off.
    for (auto& e : neo->NeoC) e.Unlocked = false;
    car->Neo->setActive(true);
    car->SetNeoColor();
    EXPECT_FALSE(car->Neo->activeSelf());

    neo->NeoC[0].Unlocked = true;  // any unlocked entry shows CurrentNeo's colours, even a locked one
    car->setCurrentNeo(3);
    car->SetNeoColor();
    EXPECT_TRUE(car->Neo->activeSelf());
    EXPECT_EQ(mat->getColor("_Color"), neo->NeoC[3].colorN);
    // The emission factor is 2 put through the sRGB curve continued above 1: 1.055 * 2^(1/2.4) -
    // 0.055 is about 1.3533. It scales alpha along with the colour channels.
    float k = linearToGammaSpace(2.0f);
    EXPECT_NEAR(k, 1.3533f, 1e-3);
    Color e = mat->getColor("_EmissionColor");
    EXPECT_NEAR(e.r, neo->NeoC[3].ColorE.r * k, 1e-5);
    EXPECT_NEAR(e.a, neo->NeoC[3].ColorE.a * k, 1e-5);

    CarParts* dummy = makeCar(true);
    dummy->Neo->setActive(true);
    dummy->SetNeoColor();  // dummy cars keep their neon as it is
    EXPECT_TRUE(dummy->Neo->activeSelf());
}

TEST_F(CarPartsTest, MaxBoundsExtentSkipsParticlesAndTrailsAndGrowsOverMeshes) {
    auto box = [&](eng::GameObject* parent, const char* name, Vec3 center, Vec3 size) {
        auto* o = world->createObject(name, parent);
        o->transform().setLocalPosition(center);
        o->addComponent<eng::MeshRenderer>()->mesh = eng::Mesh::box(size);
        return o;
    };
    eng::GameObject* root = nullptr;
    world->build([&] {
        root = world->createObject("Car");
        // Both effect boxes are far larger than any visible car part, so counting either by
        // mistake would show at once: the smoke alone would give 50 and the trail 9.
        box(root, "Smoke", {0, 0, 0}, {100, 100, 100})->addComponent<EffectRenderer>();
        box(root, "Trail", {0, 0, 0}, {18, 18, 18})->addComponent<EffectRenderer>()->kind =
            EffectRenderer::Kind::Trail;
    });
    // With nothing but effects under the root there is nothing to measure, and the result is 0
    // rather than an unset bound.
    EXPECT_FLOAT_EQ(CarParts::MaxBoundsExtent(root->transform()), 0.0f);
    world->build([&] {
        box(root, "Body", {0, 0.7f, 0}, {2, 1.4f, 4});        // z -2..2
        box(root, "Bumper", {0, 0.25f, 2.5f}, {1, 0.5f, 1});  // z 2..3
        box(root, "Hidden", {0, 0, 0}, {80, 1, 1})->setActive(false);
    });
    // The result is half the longest side of the joined box: 5 / 2 = 2.5 along z, against 1 along
    // x and 0.7 along y. The inactive box is 80 wide and would have given 40.
    EXPECT_NEAR(CarParts::MaxBoundsExtent(root->transform()), 2.5f, 1e-5);  // z from -2 to 3
}

TEST_F(CarPartsTest, SaveCustomizationWritesTheKindsFieldAndTheChoiceComesBackAfterARestart) {
    CarParts* car = makeCar();
    // The car number becomes the prefix of the record's file name, here 4CarData.json, so it must
    // be set before saving and must match when the record is loaded again.
    car->CarNumber = 4;
    // The first argument is the chosen index and the last the kind: 7 is the spoiler colour, 0 the
    // wheel, 1 the body colour and 6 the neon. Kinds run from 0 to 7, so the call with 8 must
    // leave the record alone.
    car->SaveCustomization(3, false, 7);
    EXPECT_EQ(car->SaveData.SpolierColorIndex, 3);
    car->SaveCustomization(2, false, 0);
    car->SaveCustomization(5, false, 1);
    car->SaveCustomization(1, false, 6);
    car->SaveCustomization(9, false, 8);  // not a kind
    EXPECT_EQ(car->SaveData.CurrentTyerIndex, 2);
    EXPECT_TRUE(eng::files::exists(dataPath + "/4CarData.json"));

    makeWorld(true);
    registerWheels();
    CarParts* again = makeCar();
    // The load is scheduled, not done during makeCar, so the number, the renderer and the material
    // slot set here still arrive in time. Setting them after the run would be too late.
    again->CarNumber = 4;
    eng::MeshRenderer* body = nullptr;
    world->build([&] {
        body = world->createObject("Body", &again->gameObject())->addComponent<eng::MeshRenderer>();
        body->sharedMaterials = {std::make_shared<eng::Material>("Trim"),
                                 std::make_shared<eng::Material>("Paint")};
    });
    again->CarMat = {body};
    // Selects the second material, so the stored body colour goes to the paint and not to the
    // trim.
    again->MatNo = 1;
    eng::LogCapture log;
    run(0.2);  // the scheduled load runs 0.1 s after activation
    EXPECT_EQ(log.count("ENter"), 1);
    EXPECT_EQ(again->currentTyer(), 2);
    EXPECT_EQ(again->currentNeo(), 1);
    EXPECT_EQ(again->FL->children()[0]->name, "Wheels/Wheel2");
    EXPECT_EQ(body->material(1)->getColor("_Color"), ColorChange::Instance()->Colors[5].color);
    EXPECT_EQ(again->SaveData.SpolierColorIndex, 3);
}

TEST_F(CarPartsTest, WithoutAStoredRecordALoadAppliesWheelZeroAndADamagedRecordIsKept) {
    CarParts* car = makeCar();
    car->CarNumber = 7;
    // This text cannot be parsed, so the load sets the file aside under a new name and goes on
    // with default values, which means wheel 0.
    eng::files::writeTextAtomic(dataPath + "/7CarData.json", "[[[");
    eng::LogCapture log;
    car->LoadSave();
    EXPECT_EQ(car->FL->children()[0]->name, "Wheels/Wheel0");
    EXPECT_TRUE(log.contains("is damaged"));
    EXPECT_TRUE(eng::files::exists(dataPath + "/7CarData.json.corrupt-1"));

    // An index out of the catalog's range falls back to wheel 0 with a log line.
    eng::files::writeTextAtomic(dataPath + "/7CarData.json", R"({"CurrentTyerIndex": 99})");
    // This record parses, so it is not treated as damaged; only the index is refused when the
    // wheel is looked up.
    car->LoadSave();
    EXPECT_TRUE(log.contains("No wheel 99"));
    EXPECT_EQ(car->FL->children()[0]->name, "Wheels/Wheel0");
}

TEST_F(CarPartsTest, StoredNumbersThatDoNotFitTheirFieldKeepTheDefault) {
    // Videos watched for wheel 2 (two needed), as a progress file may hold them.
    struct Case {
        const char* watched;
        int expected;
    };
    // A refused value reads as 0 and logs a line naming the field. 2147483647 fits an int but is
    // refused too, since one more video would overflow it; the others are too large, negative,
    // text or not whole. Only 1 is kept.
    for (const Case& c : {Case{"1", 1}, Case{"2147483647", 0}, Case{"1e300", 0}, Case{"-5", 0}, Case{"\"1\"", 0},
                          Case{"1.5", 0}}) {
        // The two empty entries put the value at index 2. The file is written before makeWorld so
        // that the new world reads it afresh.
        eng::files::writeTextAtomic(dataPath + "/WheelsData.json",
                                    std::string(R"({"entries": [{}, {}, {"watched": )") + c.watched + "}]}");
        eng::LogCapture log;
        makeWorld(true);
        EXPECT_EQ(catalogs::watchedVideos(CustomKind::Wheels, 2), c.expected) << c.watched;
        EXPECT_EQ(log.contains("\"watched\""), c.expected == 0) << c.watched;
        catalogs::addWatchedVideo(CustomKind::Wheels, 2);  // counts on without overflow
        EXPECT_EQ(catalogs::watchedVideos(CustomKind::Wheels, 2), c.expected + 1) << c.watched;
    }

    // The restarts in the loop left a world without wheel templates, and the load below has to fit
    // wheel 0.
    registerWheels();
    CarParts* car = makeCar();
    car->CarNumber = 3;
    // 4294967301 is 2^32 + 5, so cutting it to 32 bits would give 5, which looks like a real
    // index; the load has to reject it instead. The 1 for selectedSpoiler is a number where a
    // boolean belongs.
    eng::files::writeTextAtomic(dataPath + "/3CarData.json",
                                R"({"CurrentTyerIndex": 1e300, "NeoIndex": 4294967301, "CurrentColorIndex": 5,
                                    "selectedSpoiler": 1})");
    eng::LogCapture log;
    car->LoadSave();
    EXPECT_EQ(car->SaveData.CurrentTyerIndex, 0);
    EXPECT_EQ(car->SaveData.NeoIndex, 0);
    // The one good field is kept: a bad value costs only its own field, not the whole record.
    EXPECT_EQ(car->SaveData.CurrentColorIndex, 5);
    EXPECT_FALSE(car->SaveData.selectedSpoiler);
    for (const char* key : {"CurrentTyerIndex", "NeoIndex", "selectedSpoiler"})
        EXPECT_TRUE(log.contains(std::string("\"") + key + "\" is")) << key;
    EXPECT_FALSE(eng::files::exists(dataPath + "/3CarData.json.corrupt-1"));  // the rest of the file is good
}

TEST_F(CarPartsTest, SmokeColourGoesToTheVehicleOnlyOnDrivableCars) {
    for (bool dummy : {false, true}) {
        CarParts* car = makeCar(dummy);
        auto* vehicle = eng::VehicleController::build(car->gameObject(), eng::CarSpec{});
        vehicle->groundSmokeColors = {{"asphalt", {1, 1, 1, 1}}, {"grass", {0, 1, 0, 1}}};
        car->Car = vehicle;
        car->ChangeSmokeColor({1, 0, 0, 1});
        EXPECT_EQ(vehicle->smokePreview, !dummy);
        // Only the first ground entry, asphalt, takes the new colour, and on a dummy car it stays
        // white.
        EXPECT_EQ(vehicle->groundSmokeColors[0].second, dummy ? Color(1, 1, 1, 1) : Color(1, 0, 0, 1));
        car->setCurrentSmoke(2);
        car->SetSmokeColor();
        // One comparison covers both passes: a drivable car must now have the colour of catalog
        // entry 2, and a dummy must not. This relies on entry 2 not being white, the colour that
        // the dummy still has.
        EXPECT_EQ(vehicle->groundSmokeColors[0].second == ChangeSmoke::Instance()->Colors[2].color, !dummy);
        EXPECT_EQ(vehicle->groundSmokeColors[1].second, Color(0, 1, 0, 1));
    }
}

TEST_F(CarPartsTest, SaveLoadCatalogRoundTripsAnEmptyWheelCatalogThroughMyData) {
    auto* c = world->createObject("Store")->addComponent<SaveLoadCatalog>();
    // Nothing is stored yet, so Load leaves data null. Save must cope with that and writes an
    // empty wheel list.
    c->Load();
    EXPECT_EQ(c->data, nullptr);
    c->Save();
    EXPECT_EQ(world->prefs().getString("MyData"), R"({"wheels":[]})");
    // Cleared so that a non-null pointer after the next Load can only have come from the stored
    // text.
    c->data.reset();
    c->Load();
    ASSERT_NE(c->data, nullptr);
    EXPECT_TRUE(c->data->wheels.empty());
}

}  // namespace
