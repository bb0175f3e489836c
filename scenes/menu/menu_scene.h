#pragma once
// The menu scene "garage-hub" and the privacy scene, assembled from assets/menu.
namespace eng {
class World;
class GameObject;
}  // namespace eng
class MenuManager;
class RewardSystem;

namespace scenes::menu {

struct MenuData;

void buildMenuScene(eng::World& world);
void buildPrivacyScene(eng::World& world);

// What every panel builder works with.
struct MenuContext {
    eng::World& world;
    const MenuData& data;
    MenuManager* menu;
    RewardSystem* reward;
    eng::GameObject* canvas;
};

void buildMainMenuPanel(MenuContext& c);
void buildCoinBar(MenuContext& c);
void buildLevelPanel(MenuContext& c);
void buildModePanel(MenuContext& c);
void buildStorePanel(MenuContext& c);
void buildCarPanel(MenuContext& c);
void buildCharacterPanel(MenuContext& c);
void buildSettingsPanel(MenuContext& c);
void buildDailyRewardPanel(MenuContext& c);
void buildExitPanel(MenuContext& c);
void buildNotEnoughCoinsPanel(MenuContext& c);
void buildProfilePanel(MenuContext& c);
void buildLoadingPanel(MenuContext& c);

// The garage: platform, lights, camera and the car and driver models (showcase_models.cpp).
struct Showcase {
    eng::GameObject* carStage = nullptr;
    eng::GameObject* characterStage = nullptr;
    eng::GameObject* mainCamera = nullptr;    // the menu's view, turned by dragging
    eng::GameObject* driverCamera = nullptr;  // the driver selection's view
};
Showcase buildShowcase(MenuContext& c);
// The platforms' reflection and the main menu's zoom (slider and pinch).
void buildShowroomReflection(MenuContext& c, const Showcase& stage);
// Layer of the showroom's floor and platform decks: the reflection camera sees through it.
inline constexpr int kShowroomMirrorLayer = 4;

}  // namespace scenes::menu
