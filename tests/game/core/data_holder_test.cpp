// The save-state holder: first launch, persistence and its recovery from a damaged file, the
// coin operations and their animated counters, the run state and the singleton rule.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/tween.h"
#include "engine/ui/controls.h"
#include "game/core/SaveFileCodec.h"
#include "tests/game/game_fixture.h"

namespace {

namespace fs = std::filesystem;

class DataHolderTest : public GameTest {
  protected:
    // A text display with a pulsing tween, as the menu's coin counter has.
    eng::Text* coinText() {
        eng::GameObject* o = world->createObject("Coins");
        auto* t = o->addComponent<eng::Text>();
        auto* tween = o->addComponent<eng::ScaleTween>();
        // An endless tween does not stop by itself, so when a test sees it stopped, the holder
        // must have rewound it.
        tween->loops = -1;
        tween->yoyo = true;
        return t;
    }
    // Looks up the base type, which also finds the scale tween added above.
    eng::Tween* tweenOf(eng::Text* t) { return t->getComponent<eng::Tween>(); }
    // Reads what is on disk, not what the holder has in memory. A missing file is reported and
    // then decoded as empty bytes, which fails as well, so the optional is not dereferenced when
    // empty.
    PlayerSaveData fileRecord(const std::string& path) {
        auto b = eng::files::readFile(path);
        EXPECT_TRUE(b) << path;
        auto r = savefile::decode(b ? *b : eng::files::Bytes{});
        EXPECT_TRUE(r.ok) << r.error;
        return r.data;
    }
    // Matches by prefix because files set aside carry more text after "corrupt-". A reverse search
    // from position 0 can match only at the start of the name, and each match adds 1.
    size_t filesStartingWith(const std::string& prefix) {
        size_t n = 0;
        for (auto& e : fs::directory_iterator(dataPath))
            n += e.path().filename().string().rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(DataHolderTest, FirstLaunchRunsOnDefaultsAndWritesTheFileAtTheFirstChange) {
    eng::LogCapture log;
    DataHolder* h = makeHolder();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GData, PlayerSaveData{});
    EXPECT_EQ(h->GData.UnlockedLevels, 1);
    EXPECT_EQ(log.count("No save file found!"), 1);
    // Loading defaults must not write anything; the first change below creates the file.
    EXPECT_FALSE(eng::files::exists(savePath()));
    EXPECT_EQ(h->CurrentModeType, ModeTypes::OpenWorld);
    EXPECT_EQ(h->CurrentLevel, 1);

    h->AddCurrency(500);
    EXPECT_EQ(fileRecord(savePath()).Currency, 500);
}

TEST_F(DataHolderTest, TheRecordSurvivesARelaunchAndTheRunStateDoesNot) {
    DataHolder* h = makeHolder();
    h->GData.UnlockedLevels = 6;
    h->GData.MusicLevel = 0.4f;
    h->GData.UseVibration = true;
    h->GData.RatedAlready = true;
    h->CurrentLevel = 5;
    h->CurrentModeType = ModeTypes::Drift;
    // The fields above were set directly in memory. This call saves the whole record, which is
    // what carries them over the relaunch.
    h->AddCurrency(1200);
    // A copy by value, since the holder is created anew after the relaunch.
    PlayerSaveData saved = h->GData;

    relaunch();
    eng::LogCapture log;
    h = makeHolder();
    EXPECT_EQ(h->GData, saved);
    EXPECT_EQ(log.count("No save file found!"), 0);
    // The level and mode were 5 and Drift before; they live outside the saved record and return to
    // their starting values.
    EXPECT_EQ(h->CurrentLevel, 1);
    EXPECT_EQ(h->CurrentModeType, ModeTypes::OpenWorld);
}

TEST_F(DataHolderTest, EverySaveKeepsThePreviousGoodFileAsTheBackup) {
    DataHolder* h = makeHolder();
    h->AddCurrency(100);
    EXPECT_FALSE(eng::files::exists(backupPath()));  // nothing to keep before the first save
    h->AddCurrency(200);
    EXPECT_EQ(fileRecord(savePath()).Currency, 300);
    // The first save wrote 100 and the second 300, so the backup is exactly one save behind.
    EXPECT_EQ(fileRecord(backupPath()).Currency, 100);
    // No temporary file may be left next to the save after a write.
    EXPECT_FALSE(eng::files::exists(savePath() + ".tmp"));
}

TEST_F(DataHolderTest, ADamagedSaveIsSetAsideAndTheBackupLoads) {
    DataHolder* h = makeHolder();
    h->AddCurrency(700);
    h->AddCurrency(300);  // file 1000, backup 700
    auto good = *eng::files::readFile(savePath());
    // Keeps only the first 40 bytes, as an interrupted write might.
    eng::files::writeFileAtomic(savePath(), eng::files::Bytes(good.begin(), good.begin() + 40));

    relaunch();
    eng::LogCapture log;
    h = makeHolder();
    // The 300 added last is lost: the backup is from one save earlier.
    EXPECT_EQ(h->GData.Currency, 700);
    EXPECT_TRUE(log.contains("could not be read"));
    EXPECT_TRUE(log.contains("backup"));
    EXPECT_EQ(filesStartingWith("save.data.corrupt-"), 1u);
    // The backup is back in place: the next launch finds a save even with no change between.
    relaunch();
    // A new capture, so the check below covers only this third launch.
    eng::LogCapture log2;
    EXPECT_EQ(makeHolder()->GData.Currency, 700);
    EXPECT_EQ(log2.count("No save file found!"), 0);
}

TEST_F(DataHolderTest, ADamagedSaveWithoutBackupGivesDefaultsAndNeverPushesOutTheBackup) {
    eng::files::writeTextAtomic(savePath(), "not a save file at all");
    eng::LogCapture log;
    DataHolder* h = makeHolder();
    EXPECT_EQ(h->GData, PlayerSaveData{});
    EXPECT_TRUE(log.contains("could not be read"));
    EXPECT_EQ(filesStartingWith("save.data.corrupt-"), 1u);

    // A good backup is not replaced by a damaged main file at the next save.
    h->AddCurrency(100);
    h->AddCurrency(100);  // backup 100
    // At this point the file holds 200 and the backup 100. The next save writes 300 from memory
    // but must not copy the damaged file over the backup, which therefore stays at 100.
    eng::files::writeTextAtomic(savePath(), "garbage");
    h->AddCurrency(100);
    EXPECT_EQ(fileRecord(backupPath()).Currency, 100);
    EXPECT_EQ(fileRecord(savePath()).Currency, 300);
}

TEST_F(DataHolderTest, DeleteSaveDataRemovesTheFileAndItsBackupButNotTheRecord) {
    DataHolder* h = makeHolder();
    h->AddCurrency(100);
    h->AddCurrency(100);
    DataHolder::DeleteSaveData();
    EXPECT_FALSE(eng::files::exists(savePath()));
    EXPECT_FALSE(eng::files::exists(backupPath()));
    // Deleting touches only the files; the balance in memory stays at 100 + 100.
    EXPECT_EQ(h->GData.Currency, 200);
    eng::LogCapture log;
    DataHolder::DeleteSaveData();
    // With nothing left to delete, the second call only reports that there is no file.
    EXPECT_EQ(log.count("No save file found!"), 1);
}

TEST_F(DataHolderTest, AnimatedAddShowsTheOldBalanceThenCountsUpEveryStepAndRewindsTheTween) {
    DataHolder* h = makeHolder();
    h->GData.Currency = 1000;
    eng::Text* text = coinText();
    h->AddCurrency(500, text);
    // The balance and the file have the final value at once. Only the displayed number is
    // animated, so leaving in the middle of the count loses no coins.
    EXPECT_EQ(h->GData.Currency, 1500);
    EXPECT_EQ(fileRecord(savePath()).Currency, 1500);
    EXPECT_EQ(text->text, "1000");
    // The step is a hundredth of the amount: 500 / 100 = 5.
    EXPECT_FLOAT_EQ(h->IncrementSpeedByNum, 5.0f);
    EXPECT_TRUE(tweenOf(text)->isPlaying());

    frame();
    // The count takes its first step, to 1005, during the call itself while the text still shows
    // 1000. The first frame takes the second step, so 1005 is never shown.
    EXPECT_EQ(text->text, "1010");
    for (int shown = 1015; shown <= 1500; shown += 5) {
        frame();
        ASSERT_EQ(text->text, std::to_string(shown));
        ASSERT_TRUE(tweenOf(text)->isPlaying());
    }
    // The value 1500 was shown while the tween still played; stopping it takes one more frame.
    frame();
    EXPECT_FALSE(tweenOf(text)->isPlaying());
    EXPECT_EQ(tweenOf(text)->rewindCount(), 1);
    run(0.5);
    EXPECT_EQ(text->text, "1500");
}

TEST_F(DataHolderTest, TruncatedStepsEndExactlyOrOneStepPastTheTarget) {
    struct Case {
        int amount;
        int step;
        int lastShown;
    };
    // The hundredth is cut to a whole number. 250 gives step 2 and lands on 1250 after 125 steps.
    // 350 gives step 3: 116 steps reach 1348, still short, and the next shows 1351.
    for (Case c : {Case{250, 2, 1250}, Case{350, 3, 1351}, Case{1000, 10, 2000}}) {
        DataHolder* h = makeHolder();
        h->GData.Currency = 1000;
        eng::Text* text = coinText();
        h->AddCurrency(c.amount, text);
        EXPECT_FLOAT_EQ(h->IncrementSpeedByNum, static_cast<float>(c.step)) << c.amount;
        run(3.0);
        EXPECT_EQ(text->text, std::to_string(c.lastShown)) << c.amount;
        // Overshoot concerns the display alone; the balance stays exact, 1350 in the second case.
        EXPECT_EQ(h->GData.Currency, 1000 + c.amount);
        // Ends the holder so that the next case can make its own; the balance it loads is
        // overwritten with 1000 at the top of the loop.
        relaunch();
    }
}

TEST_F(DataHolderTest, SmallAmountsStillArriveOneCoinPerStep) {
    DataHolder* h = makeHolder();
    eng::Text* text = coinText();
    // 40 / 100 is cut to zero, which would never move the count, so a smallest step is needed for
    // the display to arrive.
    h->AddCurrency(40, text);
    run(1.0);
    EXPECT_EQ(text->text, "40");
    EXPECT_FALSE(tweenOf(text)->isPlaying());
}

TEST_F(DataHolderTest, ASecondCounterResetsTheSharedFieldsAndBothStepTheSameValue) {
    DataHolder* h = makeHolder();
    eng::Text* first = coinText();
    eng::Text* second = coinText();
    h->AddCurrency(500, first);
    run(0.1);  // the first counter is at 55
    // 5 from the step in the call and ten more steps of 5 in the 0.1 s give 55.
    EXPECT_EQ(h->currentCurrency, 55);

    h->AddCurrency(500, second);  // restarts the shared count at the balance 500, target 1000
    EXPECT_EQ(h->currentCurrency, 505);
    EXPECT_EQ(h->targetCurrency, 1000);
    frame();
    // Both counters advance the one shared value: 505 + 5 + 5.
    EXPECT_EQ(h->currentCurrency, 515);  // two steps per wait
    run(1.0);
    EXPECT_EQ(h->currentCurrency, 1000);
    EXPECT_FALSE(tweenOf(first)->isPlaying());
    EXPECT_FALSE(tweenOf(second)->isPlaying());
    int a = std::stoi(first->text), b = std::stoi(second->text);
    EXPECT_EQ(std::max(a, b), 1000);
    // Near the end one counter writes 995 and the other 1000. The first then finds the target
    // reached and stops without writing again, so its text stays a step behind.
    EXPECT_EQ(std::abs(a - b), 5);  // each shows the value it wrote last
    EXPECT_EQ(h->GData.Currency, 1000);
}

TEST_F(DataHolderTest, AnimatedSubtractCountsDownAndLogsCompleted) {
    DataHolder* h = makeHolder();
    h->GData.Currency = 2000;
    eng::Text* text = coinText();
    eng::LogCapture log;
    h->DedectCurrency(500, text);
    EXPECT_EQ(h->GData.Currency, 1500);
    EXPECT_EQ(fileRecord(savePath()).Currency, 1500);
    EXPECT_EQ(text->text, "2000");
    EXPECT_TRUE(tweenOf(text)->isPlaying());
    frame();
    // As when adding, one step of 5 is taken in the call and one in the frame: 2000, 1995, 1990.
    EXPECT_EQ(text->text, "1990");
    run(1.2);
    EXPECT_EQ(text->text, "1500");
    // The message is logged at error level although nothing failed, so the count is taken at that
    // level.
    EXPECT_EQ(log.count(eng::LogLevel::Error, "Completed"), 1);
    EXPECT_TRUE(tweenOf(text)->isPlaying());  // the count-down leaves its tween running
}

TEST_F(DataHolderTest, PlainCoinOperations) {
    DataHolder* h = makeHolder();
    h->GData.Currency = 321;
    eng::Text* text = coinText();
    // Only writes the balance to the text, with no animation.
    h->SetCurrencyValue(text);
    EXPECT_EQ(text->text, "321");
    EXPECT_FLOAT_EQ(h->DetectCurrency(), 321.0f);
    EXPECT_FALSE(h->CheckTutorial());
    h->GData.TutorialCompleted = true;
    EXPECT_TRUE(h->CheckTutorial());
}

TEST_F(DataHolderTest, SetModeUsingIndexAcceptsOnlyTheFiveModes) {
    DataHolder* h = makeHolder();
    eng::LogCapture log;
    // Starts from the highest valid index, not the default mode, so a rejected index that fell
    // back to index 0 would be noticed.
    h->SetModeUsingIndex(4);
    EXPECT_EQ(h->CurrentModeType, ModeTypes::Drift);
    h->SetModeUsingIndex(5);
    // 5 and -1 lie just outside the valid range 0 to 4; each is logged and leaves the mode as it
    // was.
    h->SetModeUsingIndex(-1);
    EXPECT_EQ(h->CurrentModeType, ModeTypes::Drift);
    EXPECT_EQ(log.count(eng::LogLevel::Error, "Index out of range"), 2);
    h->SetModeUsingIndex(0);
    EXPECT_EQ(h->CurrentModeType, ModeTypes::OpenWorld);
}

TEST_F(DataHolderTest, ASecondDataSaverDestroysItselfAndTheFirstKeepsItsRecord) {
    DataHolder* first = makeHolder();
    // Set in memory without saving, so a reload triggered by the second copy would lose the 77.
    first->GData.Currency = 77;
    eng::GameObject* firstObject = &first->gameObject();
    eng::LogCapture log;
    EXPECT_EQ(world->instantiate("DataSaver"), nullptr);
    EXPECT_EQ(DataHolder::Instance, first);
    EXPECT_EQ(first->GData.Currency, 77);
    EXPECT_EQ(log.count("No save file found!"), 0);  // the copy did not load anything
    EXPECT_EQ(world->findObjectsOfType<DataHolder>(true).size(), 1u);
    EXPECT_TRUE(firstObject->persistent());
}

TEST_F(DataHolderTest, TheFrameRateDisplayIsHiddenOnTheFirstFrame) {
    DataHolder* h = makeHolder();
    // The display is looked up during the first frame, so the reference is still empty right after
    // creation.
    ASSERT_FALSE(h->FPSCounter);
    frame();
    ASSERT_TRUE(h->FPSCounter);
    EXPECT_EQ(h->FPSCounter->name, "FPSCounter");
    EXPECT_FALSE(h->FPSCounter->activeSelf());
}

TEST_F(DataHolderTest, TheHolderSurvivesSceneLoads) {
    world->loadSceneNow(world->scenes().indexOf("GamePlay"));
    frame();  // the scene's first frame makes the holder
    DataHolder* h = DataHolder::Instance;
    ASSERT_NE(h, nullptr);
    world->loadScene("garage-hub");
    // One frame carries out the requested load; the holder must be the same object afterwards, not
    // a replacement.
    frame();
    EXPECT_EQ(DataHolder::Instance, h);
    EXPECT_FALSE(h->isDestroyed());
}

}  // namespace
