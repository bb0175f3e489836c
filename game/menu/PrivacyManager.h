#pragma once
// Asks once for acceptance of the privacy policy; afterwards the game moves straight on.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class PrivacyManager : public eng::Component {
public:
    eng::Ref<eng::GameObject> PrivacyPanel;
    // Addresses are settings (assets/menu/links.json); an empty terms address opens nothing.
    std::string PrivacyPolicyURL;
    std::string TermsURL;

    static constexpr const char* kAcceptedKey = "PrivacyPolicy";
    // The scene that follows the privacy question (the boot scene).
    static constexpr int kNextSceneIndex = 1;

    void AcceptBtn();
    void PrivacyPolicyBtn();
    void TermsConditionsBtn();

protected:
    void onStart() override;
};
