/*
 * Assembles two scenes in code: the main menu with its showcase, panels, popups and notices, and
 * the privacy screen with its links and accept button. For the menu, the controllers are created
 * first, then a MenuContext carries the world, the loaded data, the controllers and the canvas
 * through a chain of panel builders. The builders report back by storing their panels in the
 * MenuManager, which is the state they share. The steps after them read those fields to fill the
 * panel list, the popup sequence and the showcase stage, so they have to stay at the end.
 */
#include "scenes/menu/menu_scene.h"

#include "engine/core/world.h"
#include "engine/ui/controls.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PopupSequence.h"
#include "game/menu/PrivacyManager.h"
#include "game/menu/RewardSystem.h"
#include "scenes/ads_object.h"
#include "scenes/menu/garage_panel.h"
#include "scenes/menu/menu_data.h"
#include "scenes/menu/menu_helpers.h"
#include "scenes/menu/menu_ui.h"
#include "scenes/ui_helpers.h"

namespace scenes::menu {
namespace pal = palette;

// Builds the whole menu in one pass. The order of the builder calls is also the stacking order on
// the shared canvas, so a panel that must cover another has to be built after it.
void buildMenuScene(eng::World& world) {
    // A local that the context refers to by reference. Builders may read it while they run, but a
    // callback that needs a value later has to copy it.
    const MenuData data = loadMenuData(world);

    // The controllers first: the menu's first frame runs before the reward calendar's, so the
    // calendar can open its panel over the menu's start panel.
    auto* menu = world.createObject("MenuManager")->addComponent<MenuManager>();
    menu->StoreAddress = data.storeAddress;
    menu->DeveloperId = data.developerId;
    menu->PrivacyPolicyAddress = data.privacyPolicy;
    auto* reward = world.createObject("RewardSystem")->addComponent<RewardSystem>();
    reward->timeRemaining = data.countdownStartSeconds;
    menu->loadingSpeed = data.loadingSpeed;
    menu->PlayDelaySeconds = data.playDelaySeconds;
    ensureAdHandlerObject(world);

    eng::GameObject* canvas = makeCanvas(world, "MenuCanvas", 10);
    // The small banners take the top corners; the menu starts below them.
    canvas->getComponent<eng::Canvas>()->topInset = 100;
    MenuContext c{world, data, menu, reward, canvas};
    // Comes before the reflection and the garage panel because both take the stage it returns. It
    // also fills the manager's Cars and Players lists.
    Showcase stage = buildShowcase(c);

    buildMainMenuPanel(c);
    buildShowroomReflection(c, stage);
    buildCarPanel(c);
    buildCharacterPanel(c);
    eng::GameObject* garagePanel = buildGaragePanel(c, stage);  // under the coin bar and the popups
    buildModePanel(c);
    buildLevelPanel(c);
    buildStorePanel(c);
    buildCoinBar(c);
    buildSettingsPanel(c);
    buildDailyRewardPanel(c);
    buildExitPanel(c);
    buildNotEnoughCoinsPanel(c);
    buildProfilePanel(c);
    buildLoadingPanel(c);

    // Short notices (a link that cannot open) above every panel, clear of the bottom buttons.
    eng::GameObject* noticeCanvas = makeCanvas(world, "NoticeCanvas", 60);
    eng::Image* notice =
        plate(world, noticeCanvas, "NoticePanel", anchor::kBottom, {0, 300}, {1100, 110}, pal::kBar, 30);
    menu->NoticeText = label(world, &notice->gameObject(), "NoticeText", "", anchor::kCenter, {0, 0},
                             {1060, 90}, 38, pal::kText, true);
    notice->gameObject().setActive(false);
    menu->NoticePanel = &notice->gameObject();

    // Copies the pointers as they are now, so each builder that sets one of these fields must
    // already have run. The profile panel, the garage panel and the notice are left out: the first
    // goes to the popup sequence, the second to the showcase stage, and the third has its own
    // field.
    menu->AllPanels = {menu->MainMenuPanel,           menu->LevelSelectionPanel, menu->StorePanel,
                       menu->CharacterSelectionPanel, menu->ModeSelectionPanel,  menu->DailyRewardPanel,
                       menu->carSelectionPanel,       menu->SettingsPanel,       menu->ExitPanel,
                       menu->NotEnoughCoinsPanel,     menu->LoadingPanel};
    menu->CurrentPanel = GoToPanel::Panels::MainMenuPanel;
    // First start: the name, then the day's reward, one after the other and after the consent form.
    auto* popups = world.createObject("PopupSequence")->addComponent<PopupSequence>();
    popups->Popups = {menu->ProfilePanel, menu->DailyRewardPanel};
    popups->Home = menu->MainMenuPanel;

    // Receives both platforms, both cameras and the two panels that concern them. The driver
    // platform and the driver camera arrive switched off from buildShowcase.
    auto* show = world.createObject("ShowcaseStage")->addComponent<ShowcaseStage>();
    show->carStage = stage.carStage;
    show->characterStage = stage.characterStage;
    show->characterPanel = menu->CharacterSelectionPanel;
    show->mainCamera = stage.mainCamera;
    show->driverCamera = stage.driverCamera;
    show->garagePanel = garagePanel;
}

// Builds the consent screen from two sources: the link data supplies the addresses for the
// PrivacyManager, the menu data supplies the wording. The buttons are bound to the manager, so it
// has to exist before them.
void buildPrivacyScene(eng::World& world) {
    const LinkData links = loadLinks(world);
    const MenuData texts = loadMenuData(world);
    auto* privacy = world.createObject("PrivacyManager")->addComponent<PrivacyManager>();
    privacy->PrivacyPolicyURL = links.privacyPolicy;
    privacy->TermsURL = links.terms;

    eng::GameObject* canvas = makeCanvas(world, "PrivacyCanvas", 10);
    eng::GameObject* panel = fill(world, canvas, "PrivacyPanel");
    panel->addComponent<eng::Image>()->color = {0.05f, 0.06f, 0.10f, 1};
    label(world, panel, "GameTitle", texts.text("title", "SIDESTREET"), anchor::kTop, {0, -110}, {1400, 140},
          96, pal::kText, true);
    eng::Image* win = plate(world, panel, "Window", anchor::kCenter, {0, -60}, {1300, 680}, pal::kPanel, 40);
    eng::GameObject* w = &win->gameObject();
    label(world, w, "Title", texts.text("privacyTitle", "WELCOME"), anchor::kTop, {0, -80}, {1200, 90}, 56,
          pal::kGold, true);
    label(world, w, "Message", texts.text("privacyMessage", ""), anchor::kCenter, {0, 90}, {1100, 200}, 38,
          pal::kMuted);
    button(world, w, "PrivacyPolicyButton", "PRIVACY POLICY", anchor::kCenter, {-280, -70}, {480, 100},
           pal::kCardLight, bind(privacy, &PrivacyManager::PrivacyPolicyBtn), 36);
    eng::Button* terms =
        button(world, w, "TermsButton", "TERMS OF USE", anchor::kCenter, {280, -70}, {480, 100},
               pal::kCardLight, bind(privacy, &PrivacyManager::TermsConditionsBtn), 36);
    // Without a terms address the button has nothing to open.
    terms->interactable = !links.terms.empty();
    button(world, w, "AcceptButton", "ACCEPT & PLAY", anchor::kBottom, {0, 110}, {620, 130}, pal::kGreen,
           bind(privacy, &PrivacyManager::AcceptBtn), 54);
    // The panel is left hidden and handed to the manager, so nothing of it shows until it is
    // activated.
    panel->setActive(false);
    privacy->PrivacyPanel = panel;
}

}  // namespace scenes::menu
