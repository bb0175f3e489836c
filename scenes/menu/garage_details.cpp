/*
 * Runs the close-up camera of the garage. Look() makes sure the floor mesh fits the shown car,
 * sends the dolly's agent to a stand beside the part and lets TargetChanger aim the follow.
 * Whether a part view is live is read from the follow's enabled flag, and onUpdate() brings the
 * virtual camera, the orbit camera's drag lock and the button row into line with it each frame.
 * buildGarageDetails() creates the dolly with its helpers and makes the buttons from the menu
 * data.
 */
#include "scenes/menu/garage_details.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/triangle_mesh.h"
#include "engine/render/virtual_camera.h"
#include "game/camera/CustomCamera.h"
#include "game/camera/SmallCameras.h"
#include "game/garage/CarCustomization.h"
#include "game/garage/TargetChanger.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/menu_ui.h"

namespace scenes::menu {
namespace pal = palette;
using nlohmann::json;

namespace {

constexpr float kEyeHeight = 1.25f;  // the dolly's camera above the showroom floor
// Indexed by GarageDetailView::Part, so the order must match the enum. The names are also the
// child objects looked up on the car, and the button data uses them without their first four
// letters.
const char* const kLookNames[GarageDetailView::PartCount] = {"LookTyre", "LookHeadlight", "LookSpoiler",
                                                             "LookPlate", "LookCar"};

// Accepts a null car and gives null for a missing child, which lets callers chain it without
// checks of their own.
eng::GameObject* child(eng::GameObject* car, const char* name) {
    eng::Transform* t = car ? car->transform().find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// The showroom floor with the car as a block in it, so the dolly walks round the car.
eng::TriangleMesh floorAround(eng::GameObject& car, float half) {
    const eng::Vec3 c = car.transform().position();
    eng::TriangleMesh mesh = eng::TriangleMesh::quad(c.x - half, c.z - half, c.x + half, c.z + half, 0);
    eng::GameObject* body = child(&car, "Body");
    eng::Transform& frame = body ? body->transform() : car.transform();
    eng::TriangleMesh block = eng::TriangleMesh::box({0, 0, 0}, {1, 1, 1});
    for (eng::Vec3& v : block.vertices) {
        eng::Vec3 at = frame.transformPoint({v.x * 1.15f, 0, v.z * 1.08f});  // a little room to spare
        // The height ignores the body's real one. Starting 0.1 under the floor and ending at 2.5,
        // the block cuts through the floor, and its top is far above the 0.3 the agent can climb,
        // so the path has to go round.
        v = {at.x, v.y > 0 ? 2.5f : -0.1f, at.z};
    }
    mesh.append(block);
    return mesh;
}

}  // namespace

eng::GameObject* GarageDetailView::car() const {
    return garage ? garage->PlayerCars.get() : nullptr;
}

bool GarageDetailView::live() const {
    return follow && follow->enabled();
}

// The offset turns with the car: for a car turned by 180 degrees a stand of {-2.4, 0, 1} lies at
// {2.4, 0, -1} from the look point. Height is dropped to the floor, as the agent's base offset
// adds the eye height. With no car or look point the answer is the dolly's present position, so it
// stays put.
eng::Vec3 GarageDetailView::standFor(int part) const {
    eng::GameObject* c = car();
    eng::GameObject* look = child(c, kLookNames[part]);
    if (!c || !look) return transform().position();
    eng::Vec3 at = look->transform().position() + c->transform().rotation() * stands[part];
    return {at.x, 0, at.z};
}

// Has to succeed before a part view starts, since the changer's targets, the look points and the
// floor all depend on the car shown. False means there is no car or no changer. A part the car
// lacks gets a null target, which also clears the one left by the previous car.
bool GarageDetailView::prepare() {
    eng::GameObject* c = car();
    TargetChanger* ch = changer.get();
    if (!c || !ch) return false;
    eng::Ref<eng::GameObject>* targets[PartCount] = {&ch->Tyre, &ch->Headlight, &ch->Spoiler, &ch->Plate,
                                                     &ch->MainCar};
    for (int i = 0; i < PartCount; ++i) {
        eng::GameObject* look = child(c, kLookNames[i]);
        *targets[i] = look;
        if (auto* values = look ? look->getComponent<TargetValues>() : nullptr)
            values->tempPos = look->transform().position();
    }
    const eng::Quat turn = c->transform().rotation();
    // Building the mesh is the costly step, so it is repeated only for another car or a turn
    // beyond the threshold. The turn is measured from the last build and not from the last call,
    // so small turns add up. A failed build is remembered too and isn't tried again for the same
    // pose.
    if (builtFor_.get() != c || eng::angleBetween(turn, builtRotation_) > 0.5f) {
        eng::NavMeshBuildSettings s;
        s.cellSize = 0.15f;
        s.cellHeight = 0.1f;
        s.agentHeight = 1.0f;
        s.agentRadius = 0.35f;
        s.agentMaxClimb = 0.3f;
        s.regionMinSize = 2;
        s.edgeMaxLength = 6;
        if (!eng::NavigationSystem::of(world()).build(floorAround(*c, floorHalfSize), s))
            eng::Log::warning("Garage: no floor for the part views' camera; it turns where it stands");
        builtFor_ = c;
        builtRotation_ = turn;
    }
    if (home) home->transform().setPosition(standFor(MainCar));
    return true;
}

// Ignores MainCar, which has its own method, and does nothing while a category is open, because
// that view holds the camera then. prepare() comes before the path is planned, as both the start
// point and the destination need the new floor.
void GarageDetailView::Look(int part) {
    if (part < 0 || part >= MainCar || !agent || !changer) return;
    if (garage && garage->categoryOpen()) return;
    if (!prepare()) return;
    if (!live()) {
        // The dolly sets off from where the garage camera is, so the move reads as one shot.
        eng::Vec3 from = brain ? brain->transform().position() : transform().position();
        // The camera's own spot projected on the floor is the starting value, so there is a usable
        // position even without a mesh. If a part view is already live, this block is skipped and
        // the dolly moves on from where it stands.
        eng::Vec3 onFloor{from.x, 0, from.z};
        if (eng::NavMesh* mesh = eng::NavigationSystem::of(world()).navMesh())
            mesh->samplePosition({from.x, 0, from.z}, onFloor, 4);
        transform().setPosition(onFloor + eng::Vec3::up() * agent->baseOffset);
        if (brain) transform().setRotation(brain->transform().rotation());
        agent->resetPath();
    }
    if (!agent->setDestination(standFor(part)))
        eng::Log::info("Garage: the part view's stand is out of reach; the camera turns where it stands");
    switch (part) {
        case Tyre:
            changer->TyreBtn();
            break;
        case Headlight:
            changer->HeadlightBtn();
            break;
        case Spoiler:
            changer->SpoilerBtn();
            break;
        default:
            changer->PlateBtn();
            break;
    }
    if (view) view->setEnabled(true);
    if (orbit) orbit->DragOff = true;  // a close-up holds still
    // Set here so that the next onUpdate() sees a view that ended, even if the follow went off
    // again before it ran, and releases the drag lock.
    wasLive_ = true;
}

void GarageDetailView::LookAtCar() {
    if (!live() || !changer) return;
    prepare();
    changer->MainCarBtn();
}

void GarageDetailView::end() {
    if (changer) changer->doThis();
}

void GarageDetailView::onUpdate() {
    const bool open = panel && panel->activeInHierarchy();
    const bool category = garage && garage->categoryOpen();
    if (live() && (!open || category)) end();  // a category's view or the menu takes over
    if (eng::GameObject* row = buttons.get(); row && row->activeSelf() == category) row->setActive(!category);
    // Read again because end() may just have switched the follow off. The steps below must work
    // with the new state, or the view would stay on a frame longer.
    const bool on = live();
    if (on) {
        // The look points are stored as world positions, so they are refreshed while the view is
        // live in case the car moves.
        for (const char* name : kLookNames)
            if (eng::GameObject* look = child(car(), name))
                if (auto* values = look->getComponent<TargetValues>())
                    values->tempPos = look->transform().position();
    }
    if (view && view->enabled() != on) view->setEnabled(on);
    // Runs once, on the frame the view ends. If it ended because a category opened, the lock is
    // left alone, since the category needs the orbit held as well.
    if (wasLive_ && !on && orbit && !category) orbit->DragOff = false;
    wasLive_ = on;
    // Home again, the dolly rests (nothing to plan each frame).
    if (!on && agent && !agent->hasPath() && home)
        if (auto* mover = getComponent<CameraMover>(); mover && mover->enabled()) {
            // The agent rides 1.25 above the floor while home lies on it. Without taking that off,
            // the distance could never fall below 0.2 and the mover would stay on.
            eng::Vec3 at = transform().position() - eng::Vec3::up() * agent->baseOffset;
            if (eng::distance(at, home->transform().position()) < 0.2f) mover->setEnabled(false);
        }
}

void buildGarageDetails(MenuContext& c, eng::GameObject* panel, const json& data, CarCustomization* garage,
                        CustomCamera* orbit, eng::CameraBrain* brain) {
    auto& w = c.world;
    eng::GameObject* dolly = w.createObject("GarageDetailCamera");
    auto* view = dolly->addComponent<eng::VirtualCamera>();
    view->priority = 20;  // over every category view
    view->setEnabled(false);
    if (brain) brain->cameras.push_back(view);
    auto* follow = dolly->addComponent<SmoothFollow>();
    follow->rotationSpeed = 4;
    follow->setEnabled(false);
    auto* agent = dolly->addComponent<eng::NavMeshAgent>();
    agent->baseOffset = kEyeHeight;
    agent->speed = 4;
    agent->updateRotation = false;  // the follow turns it
    eng::GameObject* home = w.createObject("GarageDetailHome");
    auto* mover = dolly->addComponent<CameraMover>();
    mover->agent = agent;
    mover->target = home;
    mover->setEnabled(false);  // nothing to walk back from yet
    auto* changer = dolly->addComponent<TargetChanger>();
    auto* detail = dolly->addComponent<GarageDetailView>();
    detail->panel = panel;
    detail->home = home;
    detail->garage = garage;
    detail->orbit = orbit;
    detail->brain = brain;
    detail->view = view;
    detail->agent = agent;
    detail->follow = follow;
    detail->changer = changer;

    // A row of part buttons over the category buttons, below the car: a column beside the car
    // would not fit a small phone's height once its buttons grow to finger size.
    const json parts = data.value("details", json::array());
    const float slot = 210, captionWidth = 180;
    // The row widens with the number of parts: five give 180 + 5 * 210 = 1230. Button centres then
    // lie at 285, 495 and so on, and a button width of 194 leaves gaps of 16.
    eng::GameObject* row = node(w, panel, "PartViewButtons", anchor::kBottom, {0, 305},
                                {captionWidth + slot * static_cast<float>(parts.size()), 90});
    detail->buttons = row;
    label(w, row, "Caption", data.value("detailsTitle", "LOOK AT"), anchor::kLeft, {captionWidth * 0.5f, 0},
          {captionWidth, 50}, 30, pal::kGold, true);
    const eng::Vec3 fallback[GarageDetailView::PartCount] = {
        {-2.4f, 0, 1.0f}, {-1.0f, 0, 2.8f}, {-1.6f, 0, -3.0f}, {0.4f, 0, -2.8f}, {-4.0f, 0, 4.0f}};
    // Each part has a usable stand before the data is read, so an entry without a "stand" of three
    // numbers, or a part with no entry, keeps the built-in one.
    for (int i = 0; i < GarageDetailView::PartCount; ++i) detail->stands[i] = fallback[i];
    for (size_t i = 0; i < parts.size(); ++i) {
        const json& p = parts[i];
        const std::string part = p.value("part", "");
        int k = -1;
        // "Car" matches through the table and "MainCar" through the extra test, and both mean the
        // whole car. An unknown name is logged and skipped, but its slot in the row stays empty
        // because positions come from the entry's index.
        for (int j = 0; j < GarageDetailView::PartCount; ++j)
            if (part == kLookNames[j] + 4) k = j;  // "Tyre" for "LookTyre"
        if (part == "MainCar") k = GarageDetailView::MainCar;
        if (k < 0) {
            eng::Log::warning("menu/garage.json: no part view called '" + part + "'");
            continue;
        }
        const json& st = p.value("stand", json());
        if (st.is_array() && st.size() >= 3)
            detail->stands[k] = {st[0].get<float>(), st[1].get<float>(), st[2].get<float>()};
        Action press = k == GarageDetailView::MainCar ? bind(detail, &GarageDetailView::LookAtCar)
                                                      : bind(detail, &GarageDetailView::Look, k);
        button(w, row, p.value("button", "Look" + part + "Button"), p.value("label", part), anchor::kLeft,
               {captionWidth + slot * (static_cast<float>(i) + 0.5f), 0}, {slot - 16, 78},
               k == GarageDetailView::MainCar ? pal::kGreen : pal::kCardLight, std::move(press), 28);
    }
}

}  // namespace scenes::menu
