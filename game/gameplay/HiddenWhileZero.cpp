/*
 * Late in the frame, enables the sibling Text only while its string is neither empty nor exactly
 * "0".
 */
#include "game/gameplay/HiddenWhileZero.h"

#include "engine/ui/controls.h"

void HiddenWhileZero::onLateUpdate() {
    auto* t = getComponent<eng::Text>();
    if (!t) return;
    const bool shown = !t->text.empty() && t->text != "0";
    if (t->enabled() != shown) t->setEnabled(shown);
}
