/*
 * Builds the caption-and-slider rows of the sound and music pages and ties them to the HUD. Moving
 * the effects or music slider copies its value silently into the HUD's matching slider and then
 * runs ChangeVolume, while the master slider becomes the HUD's musicslider and calls
 * setMusicValue. Pressing the settings button reloads the positions from DataHolder and the prefs
 * without waking the listeners.
 */
#include "scenes/driving/SoundPages.h"

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/core/DataHolder.h"
#include "game/gameplay/UIManager_Pro.h"

namespace scenes::driving {

namespace {

eng::Slider* sliderRow(eng::World& w, eng::GameObject* page, const std::string& name,
                       const std::string& caption, float y, const std::function<void(float)>& changed) {
    auto* cap = w.createObject(name + "Caption", page);
    cap->addComponent<eng::RectTransform>()->place({0.5f, 0.5f}, {-300, y}, {340, 70});
    auto* t = cap->addComponent<eng::Text>();
    t->text = caption;
    t->fontSize = 38;
    t->bold = true;
    auto* o = w.createObject(name, page);
    o->addComponent<eng::RectTransform>()->place({0.5f, 0.5f}, {150, y}, {520, 70});
    auto* s = o->addComponent<eng::Slider>();
    s->setValueWithoutNotify(1);
    s->onValueChanged.addListener(changed);
    return s;
}

void mirror(const eng::Ref<eng::Slider>& other, float v) {
    if (auto* s = other.get()) s->setValueWithoutNotify(v);
}

}  // namespace

SoundPages addSoundPages(eng::World& w, DrivingControls& c, UIManager_Pro& hud) {
    SoundPages p;
    // Both pages are needed: with either one missing the three pointers stay null and the HUD
    // keeps its sliders as they were.
    if (!c.soundPage || !c.musicPage) return p;
    eng::Ref<UIManager_Pro> ui = &hud;
    // The pause settings' sliders carry the levels the HUD applies; these move them.
    p.effects = sliderRow(w, c.soundPage, "EffectsVolume", "EFFECTS", 60, [ui](float v) {
        if (auto* h = ui.get()) {
            // ChangeVolume takes no level, so the HUD's slider has to hold the new value before
            // the call.
            mirror(h->SFXSlider, v);
            h->ChangeVolume();
        }
    });
    p.music = sliderRow(w, c.musicPage, "MusicVolume", "MUSIC", 110, [ui](float v) {
        if (auto* h = ui.get()) {
            mirror(h->MusicSlider, v);
            h->ChangeVolume();
        }
    });
    p.master = sliderRow(w, c.musicPage, "MasterVolume", "MASTER VOLUME", -40, [ui](float) {
        if (auto* h = ui.get()) h->setMusicValue();
    });
    hud.musicslider = p.master;
    // A HUD without its own slider adopts the page's. The mirror call then writes to the slider
    // being moved, which cannot loop because it does not notify.
    if (!hud.SFXSlider) hud.SFXSlider = p.effects;
    if (!hud.MusicSlider) hud.MusicSlider = p.music;

    // Opening the settings shows the levels as they are now, whichever menu moved them.
    eng::Ref<eng::Slider> fx = p.effects, mu = p.music, ma = p.master;
    if (c.settingsButton)
        c.settingsButton->onClick.addListener([fx, mu, ma, &w] {
            DataHolder* d = DataHolder::Instance;
            // Without a DataHolder the effects and music sliders keep their positions; the master
            // level comes from the prefs either way.
            if (d) {
                mirror(fx, d->GData.SFXLevel);
                mirror(mu, d->GData.MusicLevel);
            }
            mirror(ma, w.prefs().getFloat("MusicPlay", 1));
        });
    return p;
}

}  // namespace scenes::driving
