// Street lamps are off by day (a glowing head far off reads as a bright dash over the HUD) and
// lit at night.
#include <algorithm>

#include "engine/render/renderers.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

class StreetLampsTest : public OpenWorldTest {
  protected:
    // The brightest lamp head of the city: its lit colour, emission included.
    float brightestLampHead() {
        float most = 0;
        int heads = 0;
        for (auto* r : world->findObjectsOfType<eng::MeshRenderer>()) {
            const eng::GameObject& o = r->gameObject();
            if (o.name != "Lamp" || !o.parent() || o.parent()->name != "StreetLamp") continue;
            ++heads;
            eng::Color c = r->material(0)->color(), e = r->material(0)->emission();
            most = std::max(most, std::max({c.r + e.r, c.g + e.g, c.b + e.b}));
        }
        EXPECT_GT(heads, 10) << "the streets have lamps";
        return most;
    }
};

TEST_F(StreetLampsTest, LampsAreOffByDayAndLitAtNight) {
    openWorld();
    EXPECT_LT(brightestLampHead(), 0.8f) << "a lamp glows in daylight";
    makeWorld();
    sceneSettings = {"gameplay.night=1"};
    openWorld();
    EXPECT_GT(brightestLampHead(), 1.5f) << "the lamps stay dark at night";
}

}  // namespace
}  // namespace openworld_test
