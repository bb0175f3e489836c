#include "scenes/gameplay/tutorial_builder.h"

#include "engine/core/tween.h"
#include "engine/physics/collider.h"
#include "game/core/DataHolder.h"
#include "game/effects/UIMaskInvert.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/MapLine.h"
#include "game/gameplay/PickableCar.h"
#include "game/gameplay/Tutorial.h"
#include "scenes/gameplay/hud_kit.h"
#include "scenes/gameplay/scene_kit.h"

namespace gameplay_scene {

using eng::Vec2;
using eng::Vec3;
using namespace hudkit;

namespace {

// The steps between the trigger volumes: once the player drives, step 0 gives way to a
// route line towards the driving gate; the gate opens step 1 and holds the game while it is
// read.
class TutorialFlow : public eng::Component {
  public:
    eng::Ref<TutorialContinue> steps;
    eng::Ref<eng::GameObject> gate, driveHint;
    eng::Ref<MapLine> route;
    int stage = 0;  // 0 walking, 1 driving to the gate, 2 reading, 3 done

    void reachedGate() {
        if (stage != 1 || !steps) return;
        stage = 2;
        if (route) route->setEnabled(false);
        if (driveHint) driveHint->setActive(false);
        if (gate) gate->setActive(false);
        world().time().setTimeScale(0);
        steps->TurnOnNextStep();
        steps->TutorNum = 2;  // the first lesson shows; the second comes next
    }
    void finished() {
        stage = 3;
        world().time().setTimeScale(1);
    }

  protected:
    void onUpdate() override {
        GameManager* gm = GameManager::Instance;
        if (stage != 0 || !gm || gm->onFoot() || !steps || !steps->gameObject().activeInHierarchy()) return;
        if (steps->TutorialPanel && !steps->TutorialPanel->activeSelf()) return;  // not reached yet
        stage = 1;
        steps->TurnOffTillGunPickUp();
        if (gate) gate->setActive(true);
        if (driveHint) driveHint->setActive(true);
        if (!route && gm->Mapline) route = gm->Mapline->getComponent<MapLine>();
        if (route && gm->Mapline) {
            gm->Mapline->setActive(true);
            route->endPoint = gate;
            route->setEnabled(true);
        }
    }
};

class TutorialGate : public eng::Component {
  public:
    eng::Ref<TutorialFlow> flow;
    void onTriggerEnter(eng::Collider& other) override {
        if (isTaggedPlayer(other) && flow) flow->reachedGate();
    }
};

// Keeps a mask's hole over a control of the same parent, a little larger, and shows the
// dimming under the mask only while that control is on the screen.
class HoleOverControl : public eng::Component {
  public:
    eng::Ref<eng::GameObject> control, dim;
    float padding = 26;

  protected:
    void onLateUpdate() override {
        eng::GameObject* c = control.get();
        const bool on = c && c->activeInHierarchy();
        if (eng::GameObject* d = dim.get(); d && d->activeSelf() != on) d->setActive(on);
        auto* from = c ? c->getComponent<eng::RectTransform>() : nullptr;
        auto* to = getComponent<eng::RectTransform>();
        if (!on || !from || !to) return;
        to->anchorMin = from->anchorMin;
        to->anchorMax = from->anchorMax;
        to->pivot = from->pivot;
        to->anchoredPosition = from->anchoredPosition;
        to->sizeDelta = from->sizeDelta + eng::Vec2{padding, padding} * 2;
    }
};

eng::Text* caption(eng::World& w, eng::GameObject* parent, const std::string& name, const std::string& text,
                   eng::Vec2 size, float y = 0) {
    auto* t = label(w, parent, name, text, {0.5f, 0.5f}, {0, y}, {size.x - 20, size.y - 10}, 34);
    auto* tween = t->gameObject().addComponent<eng::Tween>();
    tween->ignoreTimeScale = true;
    tween->duration = 0.35f;
    eng::Ref<eng::Text> ref = t;
    tween->onValue = [ref](float v) {
        if (ref) ref->fontSize = 28 + 6 * v;
    };
    t->gameObject().setActive(false);
    return t;
}

}  // namespace

TutorialManager* buildTutorial(eng::World& w, UIManager_Pro& hud, eng::Vec3 carAt) {
    eng::GameObject* root = hud.UI_Main_Obj.get();
    eng::GameObject* canvas = root ? root->parent() : nullptr;
    if (!canvas) return nullptr;

    auto* holder = w.createObject("Tutorial");
    auto* manager = holder->addComponent<TutorialManager>();
    auto* flow = holder->addComponent<TutorialFlow>();

    // Welcome: the first thing a new player sees.
    auto* welcome = box(w, "TutorialWelcome", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080}, {0, 0, 0, 0.55f});
    welcome->gameObject().getComponent<eng::RectTransform>()->stretch();
    welcome->cornerRadius = 0;
    auto* card = box(w, "WelcomeCard", &welcome->gameObject(), {0.5f, 0.5f}, {0, 0}, {900, 460}, kCard);
    card->cornerRadius = 24;
    label(w, &card->gameObject(), "Title", "WELCOME TO SIDESTREET", {0.5f, 1}, {0, -60}, {860, 70}, 52);
    label(w, &card->gameObject(), "Text", "Your car is parked close by. Let's take it for a spin.",
          {0.5f, 0.5f}, {0, 20}, {860, 60}, 32);

    // "Tap GET IN": the screen dims except a hole around the button, which follows it. Drawn
    // over the HUD and under the step's caption and arrow; taps pass through it.
    eng::GameObject* spotlight = w.createObject("GetInSpotlight", root);
    spotlight->addComponent<eng::RectTransform>();
    spotlight->addComponent<eng::RectMask>();
    eng::GameObject* dimObj = w.createObject("SpotlightDim", spotlight);
    dimObj->addComponent<eng::RectTransform>()->place({0.5f, 0.5f}, {0, 0}, {8000, 8000});
    auto* dim = dimObj->addComponent<UIMaskInvert>();
    dim->color = {0, 0, 0, 0.5f};
    dim->cornerRadius = 0;
    dim->raycastTarget = false;
    auto* hole = spotlight->addComponent<HoleOverControl>();
    hole->control = hud.GetInCar ? &hud.GetInCar->gameObject() : nullptr;
    hole->dim = dimObj;
    spotlight->setActive(false);

    // The caption bar of the steps, taps pass through it. As narrow as the objective line above
    // it, so on every screen shape it stays clear of the gauges and the action column.
    const Vec2 barSize{720, 110};
    auto* bar = box(w, "TutorialPanel", root, {0.5f, 1}, {0, -330}, barSize, {0.05f, 0.3f, 0.6f, 0.9f});
    bar->raycastTarget = false;
    bar->gameObject().setActive(false);
    eng::GameObject* barObj = &bar->gameObject();
    auto* walkHint = caption(w, barObj, "WalkHint", "Walk to the glowing circle beside your car", barSize);
    auto* getIn = caption(w, barObj, "GetInHint", "Tap GET IN to take the wheel", barSize);
    auto* driveHint = label(w, root, "DriveHint", "Drive to the gate: follow the route line on the minimap",
                            {0.5f, 1}, {0, -330}, barSize, 32);
    driveHint->gameObject().setActive(false);
    // Right under GET IN, in the action column's row that stays empty on foot.
    auto* arrow = box(w, "GetInArrow", root, {1, 1}, {-380, -205}, {90, 56}, {1, 0.85f, 0.1f, 1});
    label(w, &arrow->gameObject(), "Glyph", "\u2191", {0.5f, 0.5f}, {0, 0}, {90, 56}, 40);
    arrow->raycastTarget = false;
    arrow->gameObject().setActive(false);

    // Step 1: a card read while the game waits, with its captions one after another.
    auto* lesson = box(w, "TutorialLesson", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080}, {0, 0, 0, 0.5f});
    lesson->gameObject().getComponent<eng::RectTransform>()->stretch();
    lesson->cornerRadius = 0;
    lesson->gameObject().setActive(false);
    auto* lessonCard = box(w, "LessonCard", &lesson->gameObject(), {0.5f, 0.5f}, {0, 0}, {1000, 420}, kCard);
    lessonCard->cornerRadius = 24;
    eng::GameObject* lc = &lessonCard->gameObject();
    label(w, lc, "Title", "NICE DRIVING!", {0.5f, 1}, {0, -55}, {900, 70}, 52);
    std::vector<eng::Text*> lessons = {
        caption(w, lc, "LessonRoute", "The route line on the minimap always leads to your next goal.",
                {900, 120}, 30),
        caption(w, lc, "LessonCalls", "Calls bring missions; the RAMP button puts a jump in front of you.",
                {900, 120}, 30),
        caption(w, lc, "LessonPhone", "Tap PHONE to get cars, bikes and helicopters.", {900, 120}, 30),
    };

    // The trigger beside the parked car, with its glowing circle.
    auto* trigger = w.createObject("TutorialTrigger");
    trigger->transform().setPosition(carAt + Vec3{2.6f, 0, 0});
    auto* volume = trigger->addComponent<eng::BoxCollider>();
    volume->size = {3, 3, 6};
    volume->center = {0, 1.5f, 0};
    volume->isTrigger = true;
    auto* steps = trigger->addComponent<TutorialContinue>();
    auto* ring = meshObject(w, "WalkMarker", trigger, eng::Mesh::cylinder(1.4f, 0.06f, 24),
                            paint("TutorialGlow", {0.2f, 0.8f, 1, 1}, {0.3f, 1.2f, 1.8f, 1}), {0, 0.05f, 0});
    steps->TutorialPanel = barObj;
    steps->ControlPanel = hud.CarControlsPanel;
    Tutor walk{getIn, {&arrow->gameObject(), spotlight}, {&walkHint->gameObject(), ring}};
    Tutor lessonStep{lessons[0], {&lesson->gameObject()}, {barObj, &getIn->gameObject()}};
    steps->TutorialContinueTurnOn = {walk, lessonStep, Tutor{lessons[1], {}, {}}, Tutor{lessons[2], {}, {}}};

    // The gate a short drive away, on the street.
    auto* gate = arch(w, "TutorialGate", nullptr, carAt + Vec3{50, 0, 20}, 90, 14,
                      paint("TutorialGateGlow", {0.2f, 0.8f, 1, 1}, {0.3f, 1.2f, 1.8f, 1}));
    auto* gateVolume = gate->addComponent<eng::BoxCollider>();
    gateVolume->size = {16, 6, 3};
    gateVolume->center = {0, 3, 0};
    gateVolume->isTrigger = true;
    gate->addComponent<TutorialGate>()->flow = flow;
    gate->setActive(false);

    flow->steps = steps;
    flow->gate = gate;
    flow->driveHint = &driveHint->gameObject();

    // Buttons: start, next caption, done.
    eng::Ref<TutorialManager> mgr = manager;
    eng::Ref<eng::GameObject> barRef = barObj, hintRef = &walkHint->gameObject();
    button(w, "TutorialStart", &card->gameObject(), "LET'S GO", {0.5f, 0}, {0, 80}, {360, 100}, kGreen,
           [mgr, barRef, hintRef] {
               if (mgr) mgr->ShowNextText();
               if (barRef) barRef->setActive(true);
               if (hintRef) hintRef->setActive(true);
           });
    eng::Ref<TutorialContinue> stepsRef = steps;
    std::vector<eng::Ref<eng::Text>> lessonRefs(lessons.begin(), lessons.end());
    eng::Ref<TutorialFlow> flowRef = flow;
    auto* next = button(w, "TutorialNext", lc, "NEXT", {0.5f, 0}, {0, 70}, {300, 90}, kBlue, {});
    auto* done = button(w, "TutorialDone", lc, "DONE", {0.5f, 0}, {0, 70}, {300, 90}, kGreen,
                        [stepsRef, mgr, flowRef] {
                            if (stepsRef) stepsRef->CompleteTutorial();
                            if (mgr) mgr->ShowNextText();
                            if (flowRef) flowRef->finished();
                        });
    done->gameObject().setActive(false);
    eng::Ref<eng::GameObject> nextRef = &next->gameObject(), doneRef = &done->gameObject();
    // Step entry k + 1 holds lesson caption k; TutorNum names the caption that comes next.
    next->onClick.addListener([stepsRef, lessonRefs, nextRef, doneRef] {
        if (!stepsRef) return;
        size_t shown = static_cast<size_t>(stepsRef->TutorNum) - 1;
        for (size_t i = 0; i < lessonRefs.size(); ++i)
            if (lessonRefs[i]) lessonRefs[i]->gameObject().setActive(i == shown);
        stepsRef->UpdateTutorial();
        if (shown + 1 >= lessonRefs.size()) {
            if (nextRef) nextRef->setActive(false);
            if (doneRef) doneRef->setActive(true);
        }
    });

    manager->TutiorialPanel = &welcome->gameObject();
    manager->BasePanel = hud.UI_Main_Obj;
    manager->TouchControlsPanel = hud.CharacterControlsPanel;
    manager->TutorialExtras = {Tutorial{{ring}}};
    welcome->gameObject().setActive(false);
    return manager;
}

}  // namespace gameplay_scene
