/*
 * Works out whether the player must be asked for advertising consent, shows the form and keeps the
 * answer. An update computes the status and stores it in the world's State, where consentStatus()
 * reads it; until then it is Unknown. A form is loaded, shown once, and its answer goes both to
 * State and to the JSON file, which a later update in Auto mode reads back. Results reach the
 * caller through actions posted to Services, not from inside the call itself.
 */
#include "engine/sdk/consent.h"

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sdk/overlay.h"
#include "engine/sdk/services.h"

namespace sdk::consent {

namespace {

constexpr const char* kService = "consent";
constexpr const char* kFile = "consent.json";

struct State : eng::WorldSystem {
    ConsentStatus status = ConsentStatus::Unknown;
};

// Created on first use, so each world has its own status and callers need no setup step.
State& state(eng::World& world) {
    if (auto* s = world.system<State>()) return *s;
    return world.addSystem<State>();
}

std::string filePath(eng::World& world) {
    return eng::files::join(world.app().persistentDataPath(), kFile);
}

// The stored answer; a damaged file counts as no answer (the form simply asks again).
bool storedAnswer(eng::World& world) {
    auto text = eng::files::readText(filePath(world));
    if (!text) return false;
    // With exceptions turned off, malformed text gives a discarded value. The checks below run
    // from left to right, so doc["status"] is read only once doc is known to be an object that has
    // the key.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("status") || !doc["status"].is_string()) {
        eng::Log::warning(std::string("Consent: ") + kFile + " is damaged, asking again");
        return false;
    }
    return doc["status"] == "obtained";
}

// A refusal is stored as "obtained" too, because the question has been answered; only
// personalisedAds tells the two apart. Declining writes status "obtained" with personalisedAds
// false, and storedAnswer() then returns true.
void storeAnswer(eng::World& world, bool personalised) {
    nlohmann::json doc{{"status", "obtained"}, {"personalisedAds", personalised}};
    if (!eng::files::writeTextAtomic(filePath(world), doc.dump(2) + "\n"))
        eng::Log::warning(std::string("Consent: could not write ") + kFile);
}

}  // namespace

std::string FormError::toString() const {
    return "FormError(code " + std::to_string(errorCode) + "): " + message;
}

std::string toString(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::NotRequired:
            return "NOT_REQUIRED";
        case ConsentStatus::Required:
            return "REQUIRED";
        case ConsentStatus::Obtained:
            return "OBTAINED";
        default:
            return "UNKNOWN";
    }
}

// The outcome is decided inside the posted action, so network state and settings are those at
// delivery, not at the call. On failure the previous status stays as it was. The error passed to
// done is a local of that action, so the pointer is valid only during the callback.
void ConsentInformation::update(eng::World& world, const ConsentRequestParameters& request,
                                std::function<void(const FormError*)> done) {
    auto& s = Services::of(world);
    s.record(kService, "update", "");
    eng::World* w = &world;
    auto geography = request.consentDebugSettings.debugGeography;
    bool underAge = request.tagForUnderAgeOfConsent;
    s.post(
        [w, geography, underAge, done] {
            auto& s = Services::of(*w);
            FormError error;
            if (!s.networkReachable())
                error = {2, "Network error: the device is offline."};
            else if (s.settings().consentFail == "update")
                error = {1, "Internal error: the consent service failed."};
            // Code 0 stands for no error here, so each failure above needs a nonzero code.
            if (error.errorCode != 0) {
                if (done) done(&error);
                return;
            }
            ConsentStatus status = ConsentStatus::NotRequired;
            switch (s.settings().consentStatus) {
                case ConsentSetting::Required:
                    status = ConsentStatus::Required;
                    break;
                case ConsentSetting::NotRequired:
                    status = ConsentStatus::NotRequired;
                    break;
                case ConsentSetting::Obtained:
                    status = ConsentStatus::Obtained;
                    break;
                case ConsentSetting::Unknown:
                    status = ConsentStatus::Unknown;
                    break;
                // A stored answer wins over geography and age. Without one, EEA and not under age
                // gives Required; EEA with underAge set, or another geography, keeps the initial
                // NotRequired.
                case ConsentSetting::Auto:
                    // Players under the age of consent get no consent question (no personalised ads).
                    if (storedAnswer(*w))
                        status = ConsentStatus::Obtained;
                    else if (geography == DebugGeography::EEA && !underAge)
                        status = ConsentStatus::Required;
                    break;
            }
            state(*w).status = status;
            if (done) done(nullptr);
        },
        s.settings().loadLatency);
}

ConsentStatus ConsentInformation::consentStatus(eng::World& world) {
    return state(world).status;
}

bool ConsentInformation::isConsentFormAvailable(eng::World& world) {
    return Services::of(world).settings().consentFormAvailable;
}

// Both copies have to go: if the file stayed, the next Auto update would read it and report
// Obtained again.
void ConsentInformation::reset(eng::World& world) {
    eng::files::removeFile(filePath(world));
    state(world).status = ConsentStatus::Unknown;
}

void ConsentForm::load(eng::World& world,
                       std::function<void(std::shared_ptr<ConsentForm>, const FormError*)> done) {
    auto& s = Services::of(world);
    s.record(kService, "load", "");
    eng::World* w = &world;
    s.post(
        [w, done] {
            auto& s = Services::of(*w);
            FormError error;
            if (!s.networkReachable())
                error = {2, "Network error: the device is offline."};
            else if (!s.settings().consentFormAvailable)
                error = {3, "No consent form is available."};
            else if (s.settings().consentFail == "load")
                error = {1, "Internal error: the form could not load."};
            if (!done) return;
            if (error.errorCode != 0) return done(nullptr, &error);
            // The form must be owned by a shared_ptr, because show() calls shared_from_this().
            done(std::make_shared<ConsentForm>(*w), nullptr);
        },
        s.settings().loadLatency);
}

void ConsentForm::show(std::function<void(const FormError*)> dismissed) {
    auto& s = Services::of(world_);
    s.record(kService, "show", "");
    // Refusals are posted with their own copy of the error, so dismissed runs later and not inside
    // show().
    auto fail = [&](FormError e) {
        s.post([dismissed, e] {
            if (dismissed) dismissed(&e);
        });
    };
    if (shown_) return fail({4, "The form has already been shown."});
    if (s.fullScreenBusy()) return fail({5, "Another full-screen ad or form is showing."});
    if (s.settings().consentFail == "show") return fail({1, "Internal error: the form could not open."});
    // Set only after the checks, so a form refused because another one was showing can be shown
    // later.
    shown_ = true;
    // The button handlers hold this pointer, which keeps the form alive while the dialog is up
    // even if the caller drops it.
    auto self = shared_from_this();
    auto* dialog = OverlayDialog::create(
        world_, "Consent form", "Your privacy matters",
        "We and our partners use data from your device to show ads that suit you and to measure them. "
        "You can agree, decline, or decide later.",
        1100);
    dialog->addButton("Consent", {0.3f, 0.2f}, {480, 120}, [self, dismissed] { self->answer(0, dismissed); });
    dialog->addButton("Do not consent", {0.7f, 0.2f}, {480, 120},
                      [self, dismissed] { self->answer(1, dismissed); });
    dialog->addButton("Close", {0.95f, 0.92f}, {160, 90}, [self, dismissed] { self->answer(2, dismissed); });
    // This has to come before any scripted answer runs, since answer() finds its dialog through
    // currentDialog().
    s.setCurrent(dialog);
    switch (s.settings().consentAnswer) {
        case Answer::Consent:
            s.post([self, dismissed] { self->answer(0, dismissed); });
            break;
        case Answer::Decline:
            s.post([self, dismissed] { self->answer(1, dismissed); });
            break;
        case Answer::Dismiss:
            s.post([self, dismissed] { self->answer(2, dismissed); });
            break;
        default:
            break;
    }
}

// 0 agree, 1 decline (both are an answer), 2 closed without an answer.
void ConsentForm::answer(int choice, std::function<void(const FormError*)> dismissed) {
    auto& s = Services::of(world_);
    auto* dialog = s.currentDialog();
    if (!dialog || dialog->gameObject().name != "Consent form") return;  // answered already
    dialog->close();
    // Closing without an answer leaves file and status untouched, so a Required status stays
    // Required. Choice 1 stores a refusal, sets Obtained and records "decline".
    if (choice != 2) {
        storeAnswer(world_, choice == 0);
        state(world_).status = ConsentStatus::Obtained;
    }
    s.record(kService, choice == 0 ? "consent" : choice == 1 ? "decline" : "close", "");
    s.post([dismissed] {
        if (dismissed) dismissed(nullptr);
    });
}

}  // namespace sdk::consent
