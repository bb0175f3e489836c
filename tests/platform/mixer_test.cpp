// The mixer on plain buffers (no sound card needed) and the no-audio-device path.
#include "engine/platform/mixer.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/audio_device.h"
#include "tests/support/fixture.h"

namespace {

using namespace eng;

// At 1000 frames per second one frame lasts one millisecond, so a start time in seconds turns into
// a sample index at a glance: 0.05 s is sample 50.
constexpr int kRate = 1000;

ClipRef constant(float value, int frames) {
    return AudioClip::fromSamples("c", kRate, 1, std::vector<float>(static_cast<size_t>(frames), value));
}

// The buffer starts at 99, so a mixer that added to the old contents, or left frames unwritten,
// would fail the value checks instead of passing on zeros.
std::vector<float> mixFrames(Mixer& m, int frames, int channels = 1) {
    std::vector<float> out(static_cast<size_t>(frames * channels), 99.0f);
    m.mix(out.data(), frames, channels, kRate);
    return out;
}

TEST(MixerTest, OneShotsLayerAndVolumeScales) {
    Mixer m;
    auto clip = constant(0.25f, 100);
    m.sync({{1, clip, 0, 1.0f}, {2, clip, 0, 1.0f}, {3, clip, 0, 0.5f}});
    auto out = mixFrames(m, 10, 2);
    EXPECT_FLOAT_EQ(out[0], 0.625f);  // 0.25 + 0.25 + 0.125, on both channels
    // Ten stereo frames make 20 interleaved samples, so index 19 is the right channel of the last
    // frame.
    EXPECT_FLOAT_EQ(out[19], 0.625f);
    m.sync({{1, clip, 0, 0.0f}});  // muted: silent, and the others are gone
    EXPECT_FLOAT_EQ(mixFrames(m, 5)[0], 0.0f);
}

TEST(MixerTest, FinishedClipStopsAndLoopsGoOn) {
    Mixer m;
    m.sync({{1, constant(0.5f, 30), 0, 1}, {2, constant(0.25f, 30), 0, 1, 1, true}});
    // Forty frames run past the end of both 30-frame clips: frame 29 is the last with both (0.5 +
    // 0.25), and by frame 35 the loop is in its second pass.
    auto out = mixFrames(m, 40);
    EXPECT_FLOAT_EQ(out[29], 0.75f);
    EXPECT_FLOAT_EQ(out[35], 0.25f);  // only the loop is left
    EXPECT_EQ(m.activeVoices(), 1);
    // The model still lists the finished voice this frame: it must not start over.
    m.sync({{1, constant(0.5f, 30), 0, 1}, {2, constant(0.25f, 30), 0, 1, 1, true}});
    // Voice 1 is recognised by its id, although the clip passed for it here is a new object.
    EXPECT_FLOAT_EQ(mixFrames(m, 5)[0], 0.25f);
}

TEST(MixerTest, VoiceKeepsItsPositionAcrossFramesAndStartsWhereTheModelSays) {
    std::vector<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 100;
    auto clip = AudioClip::fromSamples("ramp", kRate, 1, ramp);
    Mixer m;
    m.sync({{7, clip, 0.05, 1}});  // 50 ms in: sample 50
    EXPECT_FLOAT_EQ(mixFrames(m, 10)[0], 0.5f);
    m.sync({{7, clip, 0.0, 1}});  // same voice: continues at 60
    // The ten frames mixed before moved the voice from sample 50 to 60. The start time counts only
    // when an id first appears, so the 0.0 passed now does not rewind it.
    EXPECT_FLOAT_EQ(mixFrames(m, 1)[0], 0.6f);
    // Loud layers saturate softly, never beyond full scale.
    Mixer loud;
    // A plain sum would reach 1.8.
    loud.sync({{1, constant(0.9f, 10), 0, 1}, {2, constant(0.9f, 10), 0, 1}});
    EXPECT_LT(mixFrames(loud, 1)[0], 1.0f);
}

class VoicesTest : public testing_support::WorldTest {};

TEST_F(VoicesTest, SourcesGiveVoicesWithMuteAndListenerVolume) {
    auto* src = world->createObject("Music")->addComponent<AudioSource>();
    src->clip = constant(0.1f, 5000);
    src->volume = 0.8f;
    src->loop = true;
    src->play();
    src->playOneShot(constant(0.2f, 100), 0.5f);
    src->playOneShot(constant(0.2f, 100), 0.5f);
    world->listenerVolume = 0.5f;
    auto voices = collectVoices(*world);
    ASSERT_EQ(voices.size(), 3u);
    // Source volume 0.8 times listener volume 0.5.
    EXPECT_FLOAT_EQ(voices[0].volume, 0.4f);
    EXPECT_TRUE(voices[0].loop);
    // A one-shot multiplies its own scale in as well: 0.5 * 0.8 * 0.5 = 0.2. The clip's sample
    // value, also 0.2, plays no part here.
    EXPECT_FLOAT_EQ(voices[1].volume, 0.2f);
    EXPECT_NE(voices[1].id, voices[2].id);  // two layered copies of one clip
    src->mute = true;
    for (auto& v : collectVoices(*world)) EXPECT_FLOAT_EQ(v.volume, 0.0f);
    src->stop();
    // Stopping the source ends its one-shots along with the main clip.
    EXPECT_TRUE(collectVoices(*world).empty());
}

TEST_F(VoicesTest, NoAudioDeviceLogsOneLineAndRunsSilently) {
    // SDL takes the audio driver's name from this variable, so it must be set before the device
    // opens. It is cleared again below so that later tests in the process are not affected.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    AudioDevice device;
    EXPECT_FALSE(device.open());
    // The second attempt fails too but must not log again, which the line count below checks.
    EXPECT_FALSE(device.open());
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(device.isOpen());
    int lines = 0;
    for (auto& l : log.lines()) lines += l.text.find("No audio device") != std::string::npos;
    EXPECT_EQ(lines, 1);
    auto* src = world->createObject("S")->addComponent<AudioSource>();
    src->clip = constant(0.1f, 100);
    src->play();
    // With no device open, updating, pausing and closing must still return normally while a source
    // is playing.
    device.update(*world);
    frame();
    device.setPaused(true);
    device.close();
}

}  // namespace
