// Keys: WASD or arrows walk or drive, Shift runs or boosts, Space jumps or pulls the
// handbrake, E gets into the car when close to it and out again, C changes the car camera,
// mouse drag turns the walking camera.
#include "scenes/sandbox_scene.h"

#include "engine/character/third_person_character.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/vehicle/vehicle_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "scenes/sandbox_city.h"

namespace scenes {

using namespace eng;

namespace {

// Passes the keyboard and mouse to either the car or the walker and switches between them.
// driving_ decides which one gets input, and setDriving keeps it in step with the active player
// object and the enabled camera.
class SandboxDriver : public Component {
  public:
    Ref<VehicleController> car;
    Ref<ThirdPersonCharacter> walker;
    Ref<VehicleCamera> carCamera;
    Ref<CharacterFollowCamera> walkCamera;

  protected:
    // Begins on foot and also moves the walker beside the car, replacing the position it was built
    // at.
    void onStart() override { setDriving(false); }

    void onUpdate() override {
        Input* in = Input::of(world());
        VehicleController* c = car.get();
        ThirdPersonCharacter* w = walker.get();
        // Without input, car or walker the whole frame is skipped, so the code below can use all
        // three unchecked.
        if (!in || !c || !w) return;
        auto key = [&](const char* a, const char* b = nullptr) {
            return in->getKey(a) || (b && in->getKey(b));
        };
        bool up = key("w", "up"), down = key("s", "down"), left = key("a", "left"), right = key("d", "right");
        if (driving_) {
            c->input = keyboardVehicleInput(up, down, left, right, key("space"), key("left shift"));
            if (in->getKeyDown("c"))
                if (auto* cam = carCamera.get()) cam->nextMode();
        } else {
            // Opposite keys cancel to 0. Two keys at right angles give a vector such as (1, 1),
            // which is not normalised here.
            w->input.move = {(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f),
                             (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
            w->input.run = key("left shift");
            w->input.jump = key("space");
            if (auto* cam = walkCamera.get(); cam && in->getMouseButton(0))
                cam->orbit(in->getAxis("Mouse X") * 10, -in->getAxis("Mouse Y") * 10);
        }
        // Runs after the controls are written, so that getting out clears the car input set
        // earlier in this same frame. getKeyDown reacts to the press alone; a held key would
        // otherwise switch back and forth.
        if (in->getKeyDown("e")) {
            if (driving_)
                setDriving(false);
            else if (distance(w->transform().position(), c->transform().position()) < 6)
                setDriving(true);
        }
    }

  private:
    // One player object and one camera at a time, as the game itself switches them.
    void setDriving(bool on) {
        VehicleController* c = car.get();
        ThirdPersonCharacter* w = walker.get();
        if (!c || !w) return;
        driving_ = on;
        // While walking, onUpdate no longer writes the car's input, so a throttle held on leaving
        // would stay set without this. It must come before the handbrake is pulled below.
        c->input = {};
        c->canControl = on;
        if (!on) {
            c->input.handbrake = 1;
            // About 3.5 m from the car, within the 6 m needed to get in again. The move comes
            // before the camera snaps, so the snap sees the new position.
            w->transform().setPosition(c->transform().position() + Vec3{3.5f, 0.2f, 0});
        }
        w->gameObject().setActive(!on);
        if (auto* cam = carCamera.get()) cam->setEnabled(on);
        if (auto* cam = walkCamera.get()) {
            cam->setEnabled(!on);
            if (!on) cam->snap();
        }
        Log::info(on ? "sandbox: driving" : "sandbox: walking");
    }
    bool driving_ = false;
};

}  // namespace

void buildSandboxScene(World& world) {
    SandboxCity city = buildSandboxCity(world);
    GameObject* sun = world.createObject("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    sun->addComponent<Light>();
    GameObject* camObj = world.createObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->addComponent<Camera>()->farClipPlane = 1500;
    // Both follow cameras sit on one object, so only one may be enabled at a time; setDriving sees
    // to that when the driver starts.
    auto* carCam = camObj->addComponent<VehicleCamera>();
    carCam->target = city.car;
    auto* walkCam = camObj->addComponent<CharacterFollowCamera>();
    // Reads the walker unchecked, which holds because the default city options include the
    // character.
    walkCam->target = &city.walker->gameObject();
    city.walker->view = camObj;
    auto* driver = world.createObject("Sandbox")->addComponent<SandboxDriver>();
    driver->car = city.car;
    driver->walker = city.walker;
    driver->carCamera = carCam;
    driver->walkCamera = walkCam;
    // The driver does nothing in a world without an Input.
    Input::ensure(world);
}

}  // namespace scenes
