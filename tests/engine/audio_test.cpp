/*
 * Checks the bookkeeping of sound playback with silent clips, and the loading of bad files. Each
 * source advances its clips as frames run, so the tests start a sound, run for a known time and
 * ask what is still playing.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/clip_loader.h"
#include "engine/core/log.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

class AudioModelTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world->addSystem<AudioSystem>();
        world->build([&] { source = world->createObject("speaker")->addComponent<AudioSource>(); });
    }
    AudioSource* source = nullptr;
};

TEST_F(AudioModelTest, PlaybackAdvancesWithRealTimeAndEnds) {
    source->clip = AudioClip::silent("beep", 0.5f);
    source->play();
    world->time().setTimeScale(0);  // a paused game still plays its sounds out
    // After 0.3 s the 0.5 s clip still plays; after 0.6 s it has ended.
    run(0.3);
    EXPECT_TRUE(source->isPlaying());
    run(0.3);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->play();
    // Four times the clip length, so only looping can keep it going.
    run(2.0);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioModelTest, OneShotsLayerWithoutStoppingTheMainClip) {
    source->clip = AudioClip::silent("music", 10);
    source->play();
    source->playOneShot(AudioClip::silent("click", 0.1f));
    source->playOneShot(AudioClip::silent("coin", 0.3f));
    EXPECT_EQ(source->oneShots().size(), 2u);
    run(0.2);
    // The 0.1 s click is over, the 0.3 s coin is not.
    EXPECT_EQ(source->oneShots().size(), 1u);
    EXPECT_TRUE(source->playing());
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioModelTest, MissingOrBrokenClipFileGivesSilenceAndALogLine) {
    LogCapture log;
    auto clip = loadClip(*world, "audio/does-not-exist.wav");
    ASSERT_TRUE(clip);
    // A missing file still yields a usable clip, one second long.
    EXPECT_FLOAT_EQ(clip->lengthSeconds, 1.0f);
    EXPECT_EQ(log.lines().size(), 1u);
    // Six bytes are too few for even the 12-byte RIFF header.
    EXPECT_EQ(decodeWav("x", {'R', 'I', 'F', 'F', 1, 2}), nullptr);
    // A chunk that claims more bytes than the file has must not be read past the buffer.
    std::vector<uint8_t> lying = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 0xff, 0xff, 0xff, 0x7f};
    EXPECT_EQ(decodeWav("x", lying), nullptr);
}

}  // namespace
