// The driven car is heard: the engine note follows the revs through the real mixer, and the
// gear, tyres, hits, nitro and horn sound under the effects level, silent while paused or
// while a full-screen ad covers the game.
#include <cmath>
#include <vector>

#include "engine/platform/mixer.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/audio/CarSoundClips.h"
#include "game/audio/SoundManager.h"
#include "game/vehicle/CarAudio.h"
#include "game/vehicle/TouchDriveButtons.h"
#include "tests/openworld/open_world_fixture.h"

namespace openworld_test {
namespace {

constexpr int kRate = 44100;

// The repeat period of a signal, in Hz: the shortest lag whose autocorrelation comes close to
// the best one.
float fundamentalHz(const std::vector<float>& s) {
    const int minLag = kRate / 400, maxLag = kRate / 40;
    std::vector<double> r(maxLag + 1, 0);
    const int n = static_cast<int>(s.size()) - maxLag;
    double best = 0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double acc = 0;
        for (int i = 0; i < n; ++i) acc += s[i] * s[i + lag];
        r[lag] = acc;
        best = std::max(best, acc);
    }
    if (best <= 0) return 0;
    for (int lag = minLag + 1; lag < maxLag; ++lag)
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) return float(kRate) / lag;
    return 0;
}

class CarSoundTest : public OpenWorldTest {
  protected:
    void getIn() {
        getInParkedCar();
        car = gm->CurrentPlayer->getComponent<eng::VehicleController>();
        audio = gm->CurrentPlayer->getComponent<CarAudio>();
        ASSERT_NE(car, nullptr);
        ASSERT_NE(audio, nullptr);
    }
    // Only the car is heard: the music and interface sounds are turned down.
    void quietMusic() {
        for (auto& s : SoundManager::Instance->Sources)
            if (s) s->volume = 0;
    }
    // What the sound card would play next, mono.
    std::vector<float> render(float seconds) {
        eng::Mixer mixer;
        mixer.sync(eng::collectVoices(*world));
        std::vector<float> out(static_cast<size_t>(seconds * kRate));
        mixer.mix(out.data(), static_cast<int>(out.size()), 1, kRate);
        return out;
    }
    static float rms(const std::vector<float>& s) {
        double a = 0;
        for (float x : s) a += double(x) * x;
        return s.empty() ? 0 : float(std::sqrt(a / s.size()));
    }
    void holdGas(bool held) {
        auto* gas = named("GasPedal");
        ASSERT_NE(gas, nullptr);
        auto& in = eng::Input::ensure(*world);
        if (held)
            in.touchDown(4, pointOf(*gas));
        else
            in.touchUp(4, pointOf(*gas));
    }
    eng::VehicleController* car = nullptr;
    CarAudio* audio = nullptr;
};

TEST_F(CarSoundTest, TheEngineNoteRisesWithTheRevs) {
    openWorld();
    getIn();
    quietMusic();
    seconds(0.3);
    const float idleRpm = car->engineRpm();
    const auto idle = render(0.4f);
    const float idleHz = fundamentalHz(idle);
    EXPECT_GT(rms(idle), 0.01f) << "the engine is heard at idle";
    EXPECT_NEAR(idleHz, carsounds::kEngineBaseHz * audio->engine->pitch, 4);

    holdGas(true);
    for (int i = 0; i < 400 && car->engineRpm() < 4000; ++i) frame(0.02f);
    ASSERT_GE(car->engineRpm(), 4000) << "the car did not rev up";
    const auto revving = render(0.4f);
    const float revHz = fundamentalHz(revving);
    holdGas(false);
    EXPECT_GT(revHz, idleHz * 1.5f) << "idle " << idleRpm << " rpm: " << idleHz << " Hz, revving "
                                    << car->engineRpm() << " rpm: " << revHz << " Hz";
    EXPECT_GT(rms(revving), rms(idle)) << "louder on the throttle";
}

TEST_F(CarSoundTest, GearTyresHitsNitroAndHornSoundUnderTheEffectsLevel) {
    openWorld();
    DataHolder::Instance->GData.SFXLevel = 0.5f;
    getIn();
    // A gear change is heard.
    holdGas(true);
    bool clunk = false;
    for (int i = 0; i < 300 && !clunk; ++i) {
        const int gear = car->currentGear();
        frame(0.02f);
        if (car->currentGear() != gear)
            for (auto& v : audio->effects->oneShots()) clunk |= v.clip == carsounds::clips().gear;
    }
    EXPECT_TRUE(clunk) << "no gear change heard";
    EXPECT_LE(audio->engine->volume, 0.5f + 1e-4f);
    EXPECT_GT(audio->engine->volume, 0.1f);

    // Handbrake and full lock at speed: the tyres squeal.
    world->findObjectOfType<TouchDriveButtons>()->setEnabled(false);
    float squeal = 0;
    for (int i = 0; i < 200; ++i) {
        car->input.throttle = 1;
        car->input.steering = 1;
        car->input.handbrake = i > 50 ? 1.0f : 0.0f;
        frame(0.02f);
        squeal = std::max(squeal, audio->tyres->volume);
    }
    holdGas(false);
    EXPECT_GT(squeal, 0.05f) << "sliding tyres are silent";
    EXPECT_LE(squeal, 0.5f + 1e-4f);

    // Nitro rushes while it boosts, the horn blares while held.
    car->input.boost = 2.5f;
    car->input.throttle = 1;
    frame(0.02f);
    EXPECT_GT(audio->nitro->volume, 0.1f);
    car->input.boost = 1;
    frame(0.02f);
    EXPECT_FLOAT_EQ(audio->nitro->volume, 0);
    world->findObjectOfType<TouchDriveButtons>()->setEnabled(true);
    auto& in = eng::Input::ensure(*world);
    eng::Vec2 horn = pointOf(*named("Horn"));
    in.touchDown(5, horn);
    frame(0.02f);
    EXPECT_TRUE(audio->hornHeld());
    EXPECT_GT(audio->horn->volume, 0.1f);
    in.touchUp(5, horn);
    frame(0.02f);
    EXPECT_FLOAT_EQ(audio->horn->volume, 0);

    // Hits sound as hard as the impact.
    audio->hit(4);
    const float soft = audio->lastHitVolume();
    seconds(0.3);
    audio->hit(14);
    const float hard = audio->lastHitVolume();
    EXPECT_GT(hard, soft * 2);
    audio->hit(0.5f);
    EXPECT_FLOAT_EQ(audio->lastHitVolume(), hard) << "a touch is not a hit";
}

TEST_F(CarSoundTest, PauseAndFullScreenAdsSilenceTheCar) {
    openWorld();
    getIn();
    quietMusic();
    seconds(0.2);
    ASSERT_GT(rms(render(0.2f)), 0.01f);
    tap("Pause");
    EXPECT_FLOAT_EQ(audio->engine->volume, 0);
    EXPECT_LT(rms(render(0.2f)), 1e-4f) << "the paused car is heard";
    hud->Resume();
    runGame(0.2, 0.02f);  // resuming asks for an interstitial: its overlay holds the game first
    ASSERT_GT(rms(render(0.2f)), 0.01f);

    auto& services = sdk::Services::of(*world);
    services.enterBackground();
    frame(0.02f);
    EXPECT_TRUE(audio->engine->mute);
    EXPECT_TRUE(SoundManager::Instance->MusicSource->mute);
    EXPECT_LT(rms(render(0.2f)), 1e-4f) << "the car is heard over an ad";
    services.returnToForeground();
    frame(0.02f);
    EXPECT_FALSE(audio->engine->mute);
    EXPECT_GT(rms(render(0.2f)), 0.01f);
}

}  // namespace
}  // namespace openworld_test
