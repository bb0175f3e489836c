#pragma once
// The consent service, local: after an update it knows whether the player must give
// advertising consent; its form is a full-screen dialog with "Consent", "Do not consent" and
// "Close". The player's answer is kept in "consent.json" of the data folder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace sdk::consent {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

struct FormError {
    int errorCode = 0;
    std::string message;
    std::string toString() const;
};

class ConsentInformation {
  public:
    static void update(eng::World& world, const ConsentRequestParameters& request,
                       std::function<void(const FormError*)> done);
    static ConsentStatus consentStatus(eng::World& world);
    static bool isConsentFormAvailable(eng::World& world);
    // Forgets the stored answer (a "reset consent" menu entry or a test).
    static void reset(eng::World& world);
};

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
  public:
    static void load(eng::World& world,
                     std::function<void(std::shared_ptr<ConsentForm>, const FormError*)> done);
    // `dismissed` runs when the player has answered or closed the form.
    void show(std::function<void(const FormError*)> dismissed);
    explicit ConsentForm(eng::World& world) : world_(world) {}

  private:
    void answer(int choice, std::function<void(const FormError*)> dismissed);
    eng::World& world_;
    bool shown_ = false;
};

std::string toString(ConsentStatus status);

}  // namespace sdk::consent
