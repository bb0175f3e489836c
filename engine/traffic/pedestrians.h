#pragma once
// Pedestrians: people walking the pavements of a city around a focus object (the player). A
// crowd keeps a small pool of walkers on its own navigation mesh (the pavements and
// crossings), sends each to random pavement points along mesh paths, and recycles the ones
// left far behind to fresh points around the focus, out of the camera's view where it can.
//
// A walker only steers: it turns toward the next corner of its path and sets its Animator's
// bools ("Walk", "Run", "Down"); the states' root motion carries it, applied by a state
// behaviour, and after every frame's updates the walker slides what moved it back onto the
// mesh, so nothing ever takes it off the pavement. Cars (the player's vehicle and the
// traffic) are watched every frame: a walker in a car's way steps aside (or stops when the
// pavement leaves no room), waits at the kerb while a car passes in front, and one that a
// car reaches is knocked down, lies a moment, gets up and runs away from it. Every state ends
// on a timer, so no walker stays stuck.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/system.h"
#include "engine/navigation/nav_mesh.h"

namespace eng {

class Pedestrian;

// Keeps the last pavement mesh built in a World, so reloading the same city skips the build.
class PedestrianSystem : public WorldSystem {
  public:
    static PedestrianSystem& of(World& world);
    uint64_t key = 0;
    std::shared_ptr<NavMesh> mesh;
};

// A car the walkers keep clear of this frame: its footprint and motion on the ground plane.
struct PedestrianThreat {
    Vec3 position;
    Vec3 velocity;  // m/s
    Quat rotation;
    Vec3 halfExtents{1.0f, 0.8f, 2.3f};  // x across, z along
};

class PedestrianCrowd : public Component {
  public:
    std::shared_ptr<NavMesh> navMesh;  // the walkable pavements
    // Builds the mesh the first time walkers are wanted, so a scene that never shows them
    // (the lowest graphics quality) pays nothing for it.
    std::function<bool(NavMesh&)> buildNavMesh;
    // Names what `buildNavMesh` builds: a mesh built under the same key is kept with the World
    // across scene loads (a restart or the next level reuses it).
    uint64_t navMeshKey = 0;
    // Builds walker `index`: an object with an Animator whose states "Walk", "Run" and "Down"
    // move it by root motion. The crowd adds the Pedestrian and parents it to itself.
    std::function<GameObject*(World&, int index)> makeWalker;
    Ref<GameObject> focus;                     // the walkers live around it
    std::function<GameObject*()> followFocus;  // when set, asked every frame for the focus
    // Walkers wanted at each graphics quality level (the last entry for higher levels).
    std::vector<int> countByQuality{0, 16, 24};
    float spawnMin = 18, spawnMax = 50;  // ring around the focus where recycled walkers appear
    float firstSpawnMin = 4;             // the first ones may stand close by
    float despawnDistance = 65;          // farther from the focus than this: recycled
    float threatRange = 40;              // cars farther than this from the focus are ignored
    int spawnsPerFrame = 2;              // spreads the path queries and the building
    unsigned seed = 7;
    bool blockTraffic = true;  // traffic cars keep their distance to the walkers (crossings)

    int wantedCount() const;
    const std::vector<Pedestrian*>& pedestrians() const { return walkers_; }
    int activeCount() const;
    int recycledCount() const { return recycled_; }
    const std::vector<PedestrianThreat>& threats() const { return threats_; }
    // Extra threats for this frame (tests, or game code with cars the crowd cannot see).
    std::vector<PedestrianThreat> extraThreats;
    // A random point on the mesh between `minRadius` and `maxRadius` from `center` (a few
    // tries; false when none was found).
    // With `nearFirst` the radius is uniform rather than the area, so more fall close by.
    bool randomPoint(Vec3 center, float minRadius, float maxRadius, Vec3& out, bool nearFirst = false);
    Random& random() { return rng_; }
    // Called when a car knocks a walker down (a sound, a reaction of the game).
    std::function<void(Pedestrian&)> onKnockedDown;

  protected:
    int executionOrder() const override { return -30; }  // before the walkers steer
    void onStart() override;
    void onUpdate() override;

  private:
    void gatherThreats(Vec3 around);
    bool spawn(Pedestrian& p, Vec3 around, float minRadius, bool outOfView);
    bool meshReady();
    std::vector<Pedestrian*> walkers_;
    std::vector<PedestrianThreat> threats_;
    Random rng_;
    int recycled_ = 0;
    bool buildTried_ = false;
    bool filled_ = false;  // the first walkers have been placed
};

class Pedestrian : public Component {
  public:
    enum class State { Walking, Waiting, SteppingAside, Down, Fleeing };

    Ref<Animator> animator;
    Ref<GameObject> figure;  // tipped over while down; its origin at the feet
    float liftWhenDown = 0.13f;  // m the figure rises as it lies (half its body's depth)
    Ref<PedestrianCrowd> crowd;
    float dangerRadius = 1.4f;   // m kept clear of a car's sides
    float lookAheadTime = 2.2f;  // s of a car's motion that count
    float hitSpeed = 2.0f;       // m/s: a slower car only nudges (the walker steps aside)
    float turnSpeed = 400;       // degrees per second
    float downTime = 2.5f, fleeTime = 7, asideTime = 1.6f, maxWait = 8;

    State state() const { return state_; }
    float timeInState() const { return stateTime_; }
    int hits() const { return hits_; }
    Vec3 destination() const { return destination_; }
    const NavMeshLocation& location() const { return at_; }
    // Puts the walker on the mesh at the point nearest `point` and sends it somewhere.
    bool place(Vec3 point);
    // A car hit it: it falls away from the car.
    void knockDown(Vec3 carVelocity);

  protected:
    int executionOrder() const override { return -20; }  // steers before the Animator picks
    void onUpdate() override;
    void onLateUpdate() override;  // back onto the mesh after root motion

  private:
    void enter(State s);
    void react();
    bool planTo(Vec3 target);
    bool pickDestination(float minRadius, float maxRadius);
    void steer(Vec3 point, bool run, float dt);
    void stand();
    void follow(float dt, bool run);
    void tilt(float dt);
    bool inDanger(Vec3 at, const PedestrianThreat& t, float& when) const;
    NavMesh* mesh() const;

    State state_ = State::Walking;
    float stateTime_ = 0;
    NavMeshLocation at_;
    NavMeshPath path_;
    size_t corner_ = 0;
    Vec3 destination_{};
    Vec3 asidePoint_{};
    Vec3 fleeFrom_{};
    Vec3 progressAt_{};
    float progressTime_ = 0;
    float clearTime_ = 0;
    float tiltAngle_ = 0;
    int hits_ = 0;
};

}  // namespace eng
