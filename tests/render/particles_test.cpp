// Particle systems and skid marks as state: emission by rate, ageing and removal, the quality
// switch, and marks that fade and are dropped.
#include "engine/render/particles.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/fixture.h"

namespace {

using namespace eng;

class ParticlesTest : public testing_support::WorldTest {
  protected:
    ParticleSystem* system() {
        auto* ps = world->createObject("Smoke")->addComponent<ParticleSystem>();
        ps->rate = 50;
        ps->lifetime = 1;
        ps->maxParticles = 1000;
        return ps;
    }
};

TEST_F(ParticlesTest, EmitsByRateGrowsAndFadesThenDies) {
    world->app().qualityLevel = 2;
    auto* ps = system();
    ps->startSize = 0.5f;
    ps->endSize = 2;
    ps->emitting = true;
    run(0.5);
    // 50 per second for half a second; none has lived its (at most 1 s) life yet.
    EXPECT_NEAR(static_cast<int>(ps->particles().size()), 25, 1);
    const Particle& oldest = ps->particles().front();
    EXPECT_GT(oldest.size, 0.5f);
    EXPECT_LT(oldest.color.a, ps->startColor.a);
    EXPECT_GT(oldest.position.y, 0.0f);  // rising smoke
    ps->emitting = false;
    run(1.05);
    EXPECT_TRUE(ps->particles().empty());
}

TEST_F(ParticlesTest, QualityZeroRunsNoParticlesAndBurstsRespectTheCap) {
    auto* ps = system();
    ps->maxParticles = 8;
    world->app().qualityLevel = 0;
    ps->emitting = true;
    ps->emit(5);
    run(0.5);
    EXPECT_TRUE(ps->particles().empty());
    world->app().qualityLevel = 1;
    ps->emitting = false;
    ps->emit(20);
    EXPECT_EQ(ps->particles().size(), 8u);  // the oldest make way
}

TEST_F(ParticlesTest, SkidMarksJoinPointsIntoTracksThatFadeAway) {
    auto* marks = world->createObject("Marks")->addComponent<SkidMarks>();
    marks->fadeTime = 2;
    marks->maxSegments = 3;
    marks->addPoint(0, {0, 0, 0}, {0, 1, 0}, 0.2f, 1);     // starts the track, no segment yet
    marks->addPoint(0, {0, 0, 0.1f}, {0, 1, 0}, 0.2f, 1);  // too short a step
    EXPECT_TRUE(marks->segments().empty());
    marks->addPoint(0, {0, 0, 1}, {0, 1, 0}, 0.2f, 1);
    marks->endTrack(0);
    marks->addPoint(0, {5, 0, 5}, {0, 1, 0}, 0.2f, 1);  // a new track: no jump across
    ASSERT_EQ(marks->segments().size(), 1u);
    EXPECT_FLOAT_EQ(marks->segments().front().to.z, 1);
    run(1);
    EXPECT_NEAR(marks->opacity(marks->segments().front()), 0.5f, 0.02f);
    for (int i = 1; i <= 4; ++i) marks->addPoint(0, {5, 0, 5.0f + i}, {0, 1, 0}, 0.2f, 1);
    EXPECT_EQ(marks->segments().size(), 3u);  // capped, the oldest dropped
    run(2.05);
    EXPECT_TRUE(marks->segments().empty());
}

}  // namespace
