// The sound manager and the random music player on the audio model.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/audio/MusicPlayers.h"
#include "game/audio/SoundManager.h"
#include "game/core/SaveFileCodec.h"
#include "tests/game/game_fixture.h"

namespace {

class SoundManagerTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        world->instantiate("DataSaver");
        world->instantiate("SoundManager");
        sound = SoundManager::Instance;
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the pointer without a check of their own.
        ASSERT_NE(sound, nullptr);
        holder = DataHolder::Instance;
    }
    SoundManager* sound = nullptr;
    DataHolder* holder = nullptr;
};

TEST_F(SoundManagerTest, TheTemplateWiresThreeSourcesAndEveryClip) {
    // Asserted, not expected, because the next three lines index the list.
    ASSERT_EQ(sound->Sources.size(), 3u);
    // The comparisons are by address: the named fields must be the very sources in the list, at
    // fixed positions 0, 1 and 2.
    EXPECT_EQ(sound->MusicSource.get(), sound->Sources[0].get());
    EXPECT_EQ(sound->SFXSource.get(), sound->Sources[1].get());
    EXPECT_EQ(sound->MasterSFX.get(), sound->Sources[2].get());
    EXPECT_EQ(sound->gameObject().name, "SoundManager");
    EXPECT_TRUE(sound->gameObject().persistent());
    for (const eng::ClipRef& c : {sound->MenuClip, sound->GamePlayClip, sound->CutSceneAudioClip,
                                  sound->BtnClick, sound->CoinCollectionClip, sound->DiamondCollectionClip,
                                  sound->CompleteClip, sound->FailClip, sound->AnimalSeen})
        EXPECT_NE(c, nullptr);
    EXPECT_FALSE(sound->MusicSource->isPlaying());  // no music until someone asks
}

TEST_F(SoundManagerTest, PlayMusicRestartsEvenTheClipThatAlreadyPlays) {
    // The length of 30 keeps the track from ending during the two-second run, so a position near
    // zero later can only come from a restart.
    eng::ClipRef track = eng::AudioClip::silent("track", 30);
    sound->PlayMusic(track);
    run(2.0);
    eng::AudioSource* music = sound->MusicSource.get();
    EXPECT_GT(music->position(), 1.5);
    // The generation changes when playback starts again. Comparing it before and after tells a
    // restart from the same playback going on, even though the clip is the same.
    uint64_t generation = music->playGeneration();
    sound->PlayMusic(track);
    EXPECT_EQ(music->clip, track);
    EXPECT_LT(music->position(), 0.01);
    EXPECT_NE(music->playGeneration(), generation);
    EXPECT_TRUE(music->isPlaying());

    sound->PlayGameMusic();
    EXPECT_EQ(music->clip, sound->GamePlayClip);
    sound->PlayMenuMusic();
    EXPECT_EQ(music->clip, sound->MenuClip);
    sound->PlayCutSceneMusic();
    EXPECT_EQ(music->clip, sound->CutSceneAudioClip);
}

struct ShortSoundCase {
    const char* name;
    // A member function pointer, so one loop can call all six methods on the same manager.
    void (SoundManager::*play)();
    // Says whether the sound vibrates when the player's setting allows it; with the setting off
    // the expected count is zero for every row.
    bool vibrates;
};
// Kept at namespace scope: a table of lambdas inside the test body trips a false
// misaligned-access report of g++ 12's UndefinedBehaviorSanitizer.
const ShortSoundCase kShortSounds[] = {
    {"button", &SoundManager::PlayButtonClickSFX, false}, {"coin", &SoundManager::PlayCoinSFX, true},
    {"diamond", &SoundManager::PlayDiamondSFX, true},     {"complete", &SoundManager::PlayCompleteSFX, false},
    {"fail", &SoundManager::PlayFailSFX, true},           {"animal", &SoundManager::PlayAnimalSeenSFX, false},
};

TEST_F(SoundManagerTest, ShortSoundsLayerOverTheMusicAndVibrateOnlyWhereTheyShould) {
    sound->PlayMenuMusic();
    DataHolder* h = holder;
    SoundManager* s = sound;
    for (bool vibration : {false, true}) {
        // Changed on the live record between passes, so the manager has to follow the setting
        // without being created again.
        h->GData.UseVibration = vibration;
        for (const ShortSoundCase& c : kShortSounds) {
            // Both counters keep growing through the loops, so each row measures from its own
            // starting values. No frame runs in between, so no voice has time to finish and drop
            // out of the count.
            int before = world->app().vibrationCount();
            size_t voices = s->SFXSource->oneShots().size();
            (s->*c.play)();
            (s->*c.play)();
            // Each sound is played twice in a row: two more voices mean the second play was
            // layered over the first and did not replace it.
            EXPECT_EQ(s->SFXSource->oneShots().size(), voices + 2) << c.name;
            // With vibration on, "coin" adds 2 and "button" adds 0; with it off, both add 0.
            EXPECT_EQ(world->app().vibrationCount() - before, vibration && c.vibrates ? 2 : 0) << c.name;
        }
    }
    EXPECT_TRUE(s->MusicSource->isPlaying());
    EXPECT_EQ(s->MusicSource->clip, s->MenuClip);
}

TEST_F(SoundManagerTest, ChangeSoundAppliesTheRecordsLevelsAndWritesTheFile) {
    const std::string path = eng::files::join(dataPath, "save.data");
    // No file may exist yet, or its presence after the first ChangeSound() would prove nothing.
    ASSERT_FALSE(eng::files::exists(path));
    sound->ChangeSound();  // unchanged levels: still written
    ASSERT_TRUE(eng::files::exists(path));

    holder->GData.MusicLevel = 0.25f;
    holder->GData.SFXLevel = 0.5f;
    sound->ChangeSound();
    EXPECT_FLOAT_EQ(sound->MusicSource->volume, 0.25f);
    EXPECT_FLOAT_EQ(sound->SFXSource->volume, 0.5f);
    // One SFX level drives two sources; the music level drives only the music source.
    EXPECT_FLOAT_EQ(sound->MasterSFX->volume, 0.5f);
    // Decodes the file itself, so the check does not depend on the holder's copy in memory. The
    // dereference relies on the assertion above that the file exists.
    auto r = savefile::decode(*eng::files::readFile(path));
    EXPECT_FLOAT_EQ(r.data.MusicLevel, 0.25f);
}

TEST_F(SoundManagerTest, ASecondSoundManagerDestroysItselfAndTheMusicPlaysOn) {
    eng::ClipRef track = eng::AudioClip::silent("track", 30);
    sound->PlayMusic(track);
    run(1.0);
    uint64_t generation = sound->MusicSource->playGeneration();
    // Null is the expected result here: the copy has already destroyed itself by the time
    // instantiate() returns.
    EXPECT_EQ(world->instantiate("SoundManager"), nullptr);
    run(1.0);
    EXPECT_EQ(SoundManager::Instance, sound);
    EXPECT_EQ(world->findObjectsOfType<SoundManager>(true).size(), 1u);
    EXPECT_EQ(sound->MusicSource->playGeneration(), generation);
    // Two runs of 1.0 s give about 2.0; a restart by the second manager would have left the
    // position near 1.0.
    EXPECT_GT(sound->MusicSource->position(), 1.9);
}

class MusicPlayersTest : public GameTest {
  protected:
    // Returns the new player only if it became the current instance, otherwise null. That is how
    // the tests tell an accepted player from one that destroyed itself; the rejected pointer is
    // compared but not dereferenced.
    MusicPlayers* makePlayer(const std::string& name) {
        MusicPlayers* p = nullptr;
        world->build([&] {
            eng::GameObject* o = world->createObject(name);
            auto* source = o->addComponent<eng::AudioSource>();
            p = o->addComponent<MusicPlayers>();
            p->source = source;
            // The checkpoint sound has its own source, so its voices can be counted apart from the
            // music's.
            p->CheckPointSounrce = o->addComponent<eng::AudioSource>();
            p->CheckPoint = eng::AudioClip::silent("checkpoint", 0.5f);
            for (int i = 0; i < 3; ++i)
                p->Music.push_back(eng::AudioClip::silent("track" + std::to_string(i), 1));
        });
        return MusicPlayers::Instance() == p ? p : nullptr;
    }
};

TEST_F(MusicPlayersTest, KeepsPlayingRandomTracksOneAfterAnother) {
    MusicPlayers* p = makePlayer("Music");
    ASSERT_NE(p, nullptr);
    std::set<std::string> heard;
    int silentRun = 0;
    // 400 frames of 0.05 s make 20 s, room for about twenty short tracks, so random choice has
    // ample chance to reach all three.
    for (int i = 0; i < 400; ++i) {
        frame(0.05f);
        // A track that ends during a frame is followed by the next on the next frame.
        silentRun = p->source->isPlaying() ? 0 : silentRun + 1;
        // The counter resets whenever something plays, so one silent frame between tracks passes
        // and two in a row fail.
        ASSERT_LE(silentRun, 1) << "silence at frame " << i;
        // Tracks are played as one-shots, so their names come from the active voices and not from
        // the source's clip field.
        for (auto& v : p->source->oneShots()) heard.insert(v.clip->name);
    }
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_TRUE(p->gameObject().persistent());

    p->PlayCheckPointSOund();
    ASSERT_EQ(p->CheckPointSounrce->oneShots().size(), 1u);
    EXPECT_EQ(p->CheckPointSounrce->oneShots()[0].clip, p->CheckPoint);
}

TEST_F(MusicPlayersTest, ALaterPlayerDestroysItself) {
    MusicPlayers* first = makePlayer("Music");
    EXPECT_EQ(makePlayer("Music2"), nullptr);
    // The rejected player must not have taken over the instance on its way out.
    EXPECT_EQ(MusicPlayers::Instance(), first);
    EXPECT_EQ(world->find("Music2"), nullptr);
}

}  // namespace
