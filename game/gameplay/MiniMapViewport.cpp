/*
 * Each late update, converts the frame's screen rectangle into the camera's normalized viewport.
 */
#include "game/gameplay/MiniMapViewport.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/controls.h"

void MiniMapViewport::fit(eng::Vec2 screen) {
    auto* cam = camera.get();
    auto* rt = getComponent<eng::RectTransform>();
    if (!cam || !rt || screen.x <= 0 || screen.y <= 0) return;
    eng::Rect r = rt->screenRect(screen);
    // Pixels become fractions of the screen: a frame 200 wide on a 1000-wide screen gives 0.2.
    cam->rect = {r.x / screen.x, r.y / screen.y, r.width / screen.x, r.height / screen.y};
}

void MiniMapViewport::onLateUpdate() {
    show(true);  // the camera may be set after this component was enabled
    if (auto* input = eng::Input::of(world())) fit(input->screenSize());
}
