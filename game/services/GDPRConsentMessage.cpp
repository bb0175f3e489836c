/*
 * Runs the consent dialogue as a chain of callbacks: update the consent information, load a form
 * if one is available, show it if consent is required, then load again. Each callback tests its
 * Ref before using the component, and an error at any stage ends the chain.
 */
#include "game/services/GDPRConsentMessage.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/AdHandler.h"

using namespace sdk::consent;

void GDPRConsentMessage::onStart() {
    ConsentRequestParameters request;
    request.consentDebugSettings.debugGeography = DebugGeography::EEA;
    request.consentDebugSettings.testDeviceHashedIds = {""};
    request.tagForUnderAgeOfConsent = false;
    eng::Ref<GDPRConsentMessage> self(this);
    ConsentInformation::update(world(), request, [self](const FormError* error) {
        if (self) self->OnConsentInfoUpdated(error);
    });
}

void GDPRConsentMessage::OnConsentInfoUpdated(const FormError* error) {
    if (error) {
        eng::Log::info(error->toString());
        eng::Log::error(error->toString() + " " + error->message + " " + std::to_string(error->errorCode));
        return;
    }
    if (ConsentInformation::isConsentFormAvailable(world())) LoadForm();
}

void GDPRConsentMessage::LoadForm() {
    eng::Ref<GDPRConsentMessage> self(this);
    ConsentForm::load(world(), [self](std::shared_ptr<ConsentForm> form, const FormError* error) {
        if (self) self->OnLoadConsentForm(std::move(form), error);
    });
}

void GDPRConsentMessage::OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm, const FormError* error) {
    if (error) {
        eng::Log::error(error->toString());
        return;
    }
    _consentForm = std::move(consentForm);
    // This test ends the loop: a form loaded after consent was settled is kept in _consentForm but
    // not shown.
    if (ConsentInformation::consentStatus(world()) == ConsentStatus::Required && _consentForm) {
        eng::Ref<GDPRConsentMessage> self(this);
        // Opened and closed under the same name, "consent", so the handler can match the two
        // calls.
        if (AdHandler* ads = coverOwner()) ads->CoverOpened("consent");
        _consentForm->show([self](const FormError* e) {
            if (!self) return;
            if (AdHandler* ads = self->coverOwner()) ads->CoverClosed("consent");
            self->OnShowForm(e);
        });
    }
}

void GDPRConsentMessage::OnShowForm(const FormError* error) {
    // Closing without an error loads another form, and OnLoadConsentForm decides by the fresh
    // status whether the player sees it.
    if (!error) LoadForm();
}

AdHandler* GDPRConsentMessage::coverOwner() {
    // The form covers the game like an ad: the handler stops the clock under it.
    if (auto* own = getComponent<AdHandler>()) return own;
    return world().findObjectOfType<AdHandler>();
}
