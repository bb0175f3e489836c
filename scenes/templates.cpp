/*
 * Registers two named builders that assemble the long-lived helper objects: the save holder with
 * its on-screen readouts, and the sound manager with its audio sources. The builders are handed
 * over as callbacks and return the root of the tree they made. Both start by reading a JSON file
 * of settings, and fall back to defaults for what it leaves out.
 */
#include "scenes/templates.h"

#include "engine/audio/clip_loader.h"
#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/audio/SoundManager.h"
#include "game/core/DataHolder.h"
#include "game/core/FPSDisplay.h"
#include "game/core/SaveNotice.h"
#include "scenes/ui_helpers.h"

namespace scenes {
namespace {

// Falls back to an empty object when the file does not load or its top level is not an object. The
// builders depend on this, because json's value() throws on anything but an object.
nlohmann::json templateData(eng::World& world, const char* path) {
    auto data = eng::assets::loadJson(world, path);
    return data && data->is_object() ? *data : nlohmann::json::object();
}

eng::GameObject* buildDataSaver(eng::World& world) {
    nlohmann::json data = templateData(world, "templates/DataSaver.json");
    eng::GameObject* root = world.createObject("DataSaver");
    auto* holder = root->addComponent<DataHolder>();
    // The component's own initial value is the default, so it is kept when the key is absent.
    holder->incrementSpeed = data.value("incrementSpeed", holder->incrementSpeed);

    // The frame-rate readout is the holder's first child; the holder hides it on its first frame.
    eng::GameObject* fps = makeCanvas(world, "FPSCounter", 1000, root);
    eng::Text* label = makeText(world, fps, "FPSText", "FPS", {0, 1}, {90, -30}, {180, 50}, 28);
    label->alignment = eng::TextAlign::Left;
    fps->addComponent<FPSDisplay>()->label = label;

    // The full-disk notice: above every scene's interface, never in the way of a tap.
    eng::GameObject* noticeCanvas = makeCanvas(world, "SaveNoticeCanvas", 1001, root);
    // The component sits on the canvas rather than on the strip, so it stays active while the
    // strip it controls is hidden.
    auto* notice = noticeCanvas->addComponent<SaveNotice>();
    eng::GameObject* strip = world.createObject("SaveNotice", noticeCanvas);
    // Takes the place from the component's menu fields, so the strip starts where the notice wants
    // it in the menu.
    strip->addComponent<eng::RectTransform>()->place(notice->menuAnchor, notice->menuPosition, {660, 54});
    auto* back = strip->addComponent<eng::Image>();
    back->color = {0.75f, 0.16f, 0.14f, 0.92f};
    back->raycastTarget = false;
    back->cornerRadius = 14;
    eng::Text* line =
        makeText(world, strip, "SaveNoticeText", SaveNotice::kText, {0.5f, 0.5f}, {0, 0}, {640, 50}, 24);
    line->bold = true;
    strip->setActive(false);
    notice->strip = strip;
    return root;
}

// Returns null for a missing or non-string field, which leaves that sound unset. The contains()
// test must come first: data is const, and json's operator[] may not be used on a const object
// with an absent key.
eng::ClipRef clipFor(eng::World& world, const nlohmann::json& data, const char* field) {
    if (!data.contains(field) || !data[field].is_string()) return nullptr;
    return eng::loadClip(world, data[field].get<std::string>());
}

eng::GameObject* buildSoundManager(eng::World& world) {
    nlohmann::json data = templateData(world, "templates/SoundManager.json");
    eng::GameObject* root = world.createObject("SoundManager");
    auto* music = root->addComponent<eng::AudioSource>();
    music->loop = true;
    music->volume = data.value("musicVolume", 1.0f);
    auto* sfx = root->addComponent<eng::AudioSource>();
    sfx->volume = data.value("sfxVolume", 1.0f);
    auto* master = root->addComponent<eng::AudioSource>();
    // The third source has no key of its own: "sfxVolume" sets both this one and the effects
    // source.
    master->volume = sfx->volume;

    auto* sound = root->addComponent<SoundManager>();
    sound->MenuClip = clipFor(world, data, "MenuClip");
    sound->GamePlayClip = clipFor(world, data, "GamePlayClip");
    sound->CutSceneAudioClip = clipFor(world, data, "CutSceneAudioClip");
    sound->BtnClick = clipFor(world, data, "BtnClick");
    sound->CoinCollectionClip = clipFor(world, data, "CoinCollectionClip");
    sound->DiamondCollectionClip = clipFor(world, data, "DiamondCollectionClip");
    sound->CompleteClip = clipFor(world, data, "CompleteClip");
    sound->FailClip = clipFor(world, data, "FailClip");
    sound->AnimalSeen = clipFor(world, data, "AnimalSeen");
    return root;
}

}  // namespace

void registerTemplates(eng::World& world) {
    world.templates().add("DataSaver", buildDataSaver);
    world.templates().add("SoundManager", buildSoundManager);
}

}  // namespace scenes
