/*
 * Builds full-screen dialogs out of engine UI objects and runs the countdown of a full-screen ad
 * on top of one. AdPlayer sits on the same game object as its OverlayDialog, so closing the dialog
 * destroys both. Each frame onUpdate() lowers the remaining time; at zero endCountdown() grants
 * the reward, if there is one, and close() later reports whether the ad was watched to its end.
 */
#include "engine/sdk/overlay.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/sdk/services.h"

namespace sdk {

namespace {

eng::GameObject* child(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 size) {
    auto* o = parent->world().createObject(name, parent);
    auto* rt = o->addComponent<eng::RectTransform>();
    rt->place(anchor, {0, 0}, size);
    return o;
}

}  // namespace

OverlayDialog* OverlayDialog::create(eng::World& world, const std::string& name, const std::string& title,
                                     const std::string& body, int sortingOrder) {
    auto* root = world.createObject(name);
    world.dontDestroyOnLoad(root);
    auto* canvas = root->addComponent<eng::Canvas>();
    canvas->sortingOrder = sortingOrder;
    root->addComponent<eng::RectTransform>()->stretch();
    // The dimmed backdrop takes every tap so nothing reaches the game below.
    auto* backdrop = root->addComponent<eng::Image>();
    backdrop->color = {0, 0, 0, 0.82f};
    backdrop->cornerRadius = 0;

    auto* dialog = root->addComponent<OverlayDialog>();
    auto* panel = child(root, "Panel", {0.5f, 0.5f}, {1500, 860});
    auto* panelImage = panel->addComponent<eng::Image>();
    panelImage->color = {0.16f, 0.18f, 0.24f, 1};
    // Needs to be set before the addText() calls below, which attach their objects to panel().
    dialog->panel_ = panel;
    dialog->title_ = dialog->addText(title, {0.5f, 0.88f}, {1300, 110}, 64);
    dialog->title_->bold = true;
    dialog->body_ = dialog->addText(body, {0.5f, 0.58f}, {1300, 360}, 40);
    return dialog;
}

eng::Button* OverlayDialog::addButton(const std::string& label, eng::Vec2 anchor, eng::Vec2 size,
                                      std::function<void()> onTap) {
    auto* o = child(panel(), "Button " + label, anchor, size);
    auto* image = o->addComponent<eng::Image>();
    image->color = {0.25f, 0.55f, 0.95f, 1};
    auto* b = o->addComponent<eng::Button>();
    b->onClick.addListener(std::move(onTap));
    // The label is the only child of the button object, and AdPlayer::create() relies on that when
    // it takes the first child to find the close button's text.
    auto* textObj = child(o, "Label", {0.5f, 0.5f}, size);
    auto* t = textObj->addComponent<eng::Text>();
    t->text = label;
    t->fontSize = 40;
    t->bold = true;
    buttons_.emplace_back(label, b);
    return b;
}

eng::Text* OverlayDialog::addText(const std::string& text, eng::Vec2 anchor, eng::Vec2 size, float fontSize) {
    auto* o = child(panel(), "Text", anchor, size);
    auto* t = o->addComponent<eng::Text>();
    t->text = text;
    t->fontSize = fontSize;
    return t;
}

// If two buttons share a label, the one added first is returned.
eng::Button* OverlayDialog::button(const std::string& label) const {
    for (auto& [l, b] : buttons_)
        if (l == label) return b.get();
    return nullptr;
}

void OverlayDialog::close() {
    if (closed_) return;
    closed_ = true;
    world().destroy(&gameObject());
}

// ---------------------------------------------------------------- ad player

AdPlayer* AdPlayer::create(eng::World& world, const std::string& title, float seconds, bool rewarded,
                           Callbacks callbacks) {
    auto* dialog = OverlayDialog::create(
        world, "Full-screen ad", title,
        rewarded ? "Watch to the end to earn your reward." : "A short message from our sponsors.");
    auto* player = dialog->gameObject().addComponent<AdPlayer>();
    player->remaining_ = seconds;
    player->rewarded_ = rewarded;
    player->callbacks_ = std::move(callbacks);
    // The handlers hold a Ref and test it, so a tap does nothing once the player is gone.
    eng::Ref<AdPlayer> self(player);
    // The ad's own picture: tapping it is a click, as on a real creative.
    dialog->addButton("Learn more", {0.5f, 0.3f}, {520, 120}, [self] {
        if (self) self->click();
    });
    auto* closeButton = dialog->addButton("X", {0.95f, 0.92f}, {110, 110}, [self] {
        if (self) self->close();
    });
    player->closeLabel_ = closeButton->gameObject().children().front()->getComponent<eng::Text>();
    player->countdown_ = dialog->addText("", {0.5f, 0.12f}, {1300, 80}, 36);
    player->refreshTexts();
    // onUpdate() returns early when no time remains, so an ad of zero length has to end here. The
    // callbacks are already set, and earned may therefore run before create() returns.
    if (seconds <= 0) player->endCountdown();
    return player;
}

void AdPlayer::refreshTexts() {
    if (auto* t = countdown_.get()) {
        if (remaining_ > 0) {
            // Rounding up keeps the display from reaching 0 while time is left: 2.1 seconds shows
            // as "3 s".
            int s = static_cast<int>(std::ceil(remaining_));
            t->text = (rewarded_ ? "Reward in " : "Ad ends in ") + std::to_string(s) + " s";
        } else {
            t->text = rewarded_ ? "Reward earned - close the ad to go on" : "Close the ad to go on";
        }
    }
    if (auto* l = closeLabel_.get()) l->text = "X";
    if (auto* d = dialog(); d && rewarded_)
        if (auto* b = d->body())
            b->text = earned_ ? "Reward earned." : "Watch to the end to earn your reward.";
}

// Clamps an overshoot to zero, which makes watched() true. The earned_ flag allows one reward per
// ad, and the reward is reported before the automatic close, so earned comes ahead of closed.
void AdPlayer::endCountdown() {
    remaining_ = 0;
    if (rewarded_ && !earned_) {
        earned_ = true;
        if (callbacks_.earned) callbacks_.earned();
    }
    refreshTexts();
    auto answer = Services::of(world()).settings().adAnswer;
    if (answer == Answer::Watch) close();
}

void AdPlayer::onUpdate() {
    if (closed_) return;
    // Tested before the countdown, so a skipped ad closes with time still remaining and reports
    // watched as false.
    if (Services::of(world()).settings().adAnswer == Answer::Skip) {
        close();
        return;
    }
    if (remaining_ <= 0) return;
    // With 0.010 s left and a frame of 0.016 s this gives -0.006, and endCountdown() sets it back
    // to 0.
    remaining_ -= world().time().unscaledDeltaTime();
    if (remaining_ <= 0)
        endCountdown();
    else
        refreshTexts();
}

void AdPlayer::finish() {
    if (!closed_ && remaining_ > 0) endCountdown();
}

void AdPlayer::click() {
    if (!closed_ && callbacks_.clicked) callbacks_.clicked();
}

// The flag is set first, so a second call does nothing and closed is reported once. The result and
// the callback are copied to locals before the dialog, whose object also carries this player, is
// destroyed.
void AdPlayer::close() {
    if (closed_) return;
    closed_ = true;
    bool watchedToEnd = watched();
    auto closedCb = callbacks_.closed;
    if (auto* d = dialog()) d->close();
    if (closedCb) closedCb(watchedToEnd);
}

}  // namespace sdk
