#pragma once
// Asks the consent service whether the player must give advertising consent and shows its form
// for as long as consent stays required. Runs once, on the first frame; every error ends it
// with a log line and the game goes on without a form.
#include <memory>

#include "engine/core/component.h"
#include "engine/sdk/consent.h"

class AdHandler;

class GDPRConsentMessage : public eng::Component {
  public:
    std::shared_ptr<sdk::consent::ConsentForm> _consentForm;

  protected:
    void onStart() override;

  private:
    void OnConsentInfoUpdated(const sdk::consent::FormError* error);
    void LoadForm();
    void OnLoadConsentForm(std::shared_ptr<sdk::consent::ConsentForm> consentForm,
                           const sdk::consent::FormError* error);
    void OnShowForm(const sdk::consent::FormError* error);
    AdHandler* coverOwner();
};
