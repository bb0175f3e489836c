#pragma once
// What the local services put on screen: a full-screen dialog built from interface controls
// (drawn above the game by the runtime, answerable by tapping) and the countdown player of a
// full-screen ad. Both live on persistent objects so a scene load never cuts an ad short.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/controls.h"

namespace sdk {

// A full-screen panel with a title, a body text and buttons.
class OverlayDialog : public eng::Component {
  public:
    // The sorting order puts ads and forms above every game canvas.
    static OverlayDialog* create(eng::World& world, const std::string& name, const std::string& title,
                                 const std::string& body, int sortingOrder = 1000);

    // A button anchored in the panel (anchor 0..1 on both axes); its handler runs on a tap.
    eng::Button* addButton(const std::string& label, eng::Vec2 anchor, eng::Vec2 size,
                           std::function<void()> onTap);
    eng::Text* addText(const std::string& text, eng::Vec2 anchor, eng::Vec2 size, float fontSize);
    // The button whose label is `label`, or null.
    eng::Button* button(const std::string& label) const;
    eng::Text* title() const { return title_.get(); }
    eng::Text* body() const { return body_.get(); }
    // Removes the dialog's object.
    void close();
    bool closed() const { return closed_; }

  private:
    eng::GameObject* panel() const { return panel_.get(); }
    eng::Ref<eng::GameObject> panel_;
    eng::Ref<eng::Text> title_;
    eng::Ref<eng::Text> body_;
    std::vector<std::pair<std::string, eng::Ref<eng::Button>>> buttons_;
    bool closed_ = false;
};

// Plays one full-screen ad: a countdown on real time (the game may be paused under it), a
// close control, and a tap area that counts as a click. For rewarded kinds the reward is
// earned only when the countdown reaches its end; closing earlier pays nothing.
class AdPlayer : public eng::Component {
  public:
    struct Callbacks {
        std::function<void()> clicked;
        std::function<void()> earned;              // countdown ended (rewarded kinds only)
        std::function<void(bool watched)> closed;  // the overlay is gone
    };
    static AdPlayer* create(eng::World& world, const std::string& title, float seconds, bool rewarded,
                            Callbacks callbacks);

    float remaining() const { return remaining_; }
    bool watched() const { return remaining_ <= 0; }
    bool rewarded() const { return rewarded_; }
    // Test and demo controls: jump to the end of the countdown, tap close, tap the ad.
    void finish();
    void close();
    void click();
    OverlayDialog* dialog() const { return getComponent<OverlayDialog>(); }

  protected:
    void onUpdate() override;

  private:
    void refreshTexts();
    void endCountdown();

    float remaining_ = 0;
    bool rewarded_ = false;
    bool earned_ = false;
    bool closed_ = false;
    Callbacks callbacks_;
    eng::Ref<eng::Text> countdown_;
    eng::Ref<eng::Text> closeLabel_;
};

}  // namespace sdk
