/*
 * Puts the ad components on one object and fills them from a JSON file, with run settings taking
 * precedence over the file. Missing data is tolerated: the components are still added, and absent
 * entries keep their defaults. The returned AdsManager is also the handler the app-open controller
 * points to.
 */
#include "scenes/ads_setup.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sdk/services.h"
#include "game/services/AdsManager.h"
#include "game/services/AppOpenAdController.h"
#include "game/services/GDPRConsentMessage.h"

namespace scenes {
namespace {

// A record keeps the code's (empty) value for every field the file lacks.
ADUnit readUnits(const nlohmann::json& cfg, const char* key) {
    ADUnit u;
    // The contains test must come first, since operator[] on a const json with a missing key is
    // undefined.
    if (!cfg.contains(key) || !cfg[key].is_object()) {
        eng::Log::warning(std::string("services/ads.json: no \"") + key +
                          "\" record, its identifiers stay empty");
        return u;
    }
    const auto& j = cfg[key];
    auto text = [&](const char* field, std::string& out) {
        // A field of another type, such as a number, is skipped; get<std::string> would throw on
        // it.
        if (j.contains(field) && j[field].is_string()) out = j[field].get<std::string>();
    };
    text("SecondaryGameID", u.SecondaryGameID);
    text("Secondary_IAD_ID", u.Secondary_IAD_ID);
    text("Secondary_RAD_ID", u.Secondary_RAD_ID);
    text("PRIMARY_APP_ID", u.PRIMARY_APP_ID);
    text("PRIMARY_SB_Left_ID", u.PRIMARY_SB_Left_ID);
    text("PRIMARY_SB_RIGHT_ID", u.PRIMARY_SB_RIGHT_ID);
    text("PRIMARY_MB_ID", u.PRIMARY_MB_ID);
    text("PRIMARY_IAD_ID", u.PRIMARY_IAD_ID);
    text("PRIMARY_IAD_ID_MainMenu", u.PRIMARY_IAD_ID_MainMenu);
    text("PRIMARY_IRAD_ID", u.PRIMARY_IRAD_ID);
    text("PRIMARY_RAD_ID", u.PRIMARY_RAD_ID);
    return u;
}

}  // namespace

AdHandler* addAdsManager(eng::World& world, eng::GameObject* root) {
    auto data = eng::assets::loadJson(world, "services/ads.json");
    // A missing file or a top level that is no object becomes an empty object, because value()
    // throws on other json types.
    nlohmann::json cfg = data && data->is_object() ? *data : nlohmann::json::object();

    auto* ads = root->addComponent<AdsManager>();
    ads->TestModeAds = cfg.value("TestModeAds", true);
    if (auto forced = sdk::Services::of(world).settings().testMode) ads->TestModeAds = *forced;
    ads->AD_ID = readUnits(cfg, "AD_ID");
    ads->AD_ID_TestAD = readUnits(cfg, "AD_ID_TestAD");
    if (cfg.contains("Pacing") && cfg["Pacing"].is_object()) {
        const auto& p = cfg["Pacing"];
        // Values go into a copy that is stored only when all three were read. With a good
        // minGapSeconds of 30 but text in resultsPerAd, value() throws and the 30 is dropped too,
        // so file and default pacing never mix.
        AdPacing read = ads->Pacing;
        try {
            read.minGapSeconds = std::max(0.0f, p.value("minGapSeconds", read.minGapSeconds));
            // A count of 0 or less becomes 1, as a negative gap above becomes 0.
            read.resultsPerAd = std::max(1, p.value("resultsPerAd", read.resultsPerAd));
            read.duringTimedDrive = p.value("duringTimedDrive", read.duringTimedDrive);
            ads->Pacing = read;
        } catch (const nlohmann::json::exception&) {
            eng::Log::warning("services/ads.json: unreadable \"Pacing\", the default pacing stays");
        }
    }
    // Applied after the file, so a run's overrides win over it.
    ads->Pacing.applyOverrides(sdk::Services::of(world).overrides());

    auto* appOpen = root->addComponent<AppOpenAdController>();
    if (cfg.contains("AppOpenAdUnitId") && cfg["AppOpenAdUnitId"].is_string())
        appOpen->_adUnitId = cfg["AppOpenAdUnitId"].get<std::string>();
    appOpen->handler = ads;

    root->addComponent<GDPRConsentMessage>();
    return ads;
}

}  // namespace scenes
