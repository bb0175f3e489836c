/*
 * Polls the score late in each frame, rewriting the text only when the total has changed; the
 * starting value of -1 makes a total of 0 count as new.
 */
#include "game/gameplay/DriftTotalLabel.h"

#include <string>

#include "engine/ui/controls.h"
#include "game/drift/ScoreManager.h"

void DriftTotalLabel::onLateUpdate() {
    auto* t = getComponent<eng::Text>();
    if (!t) return;
    const int total = ScoreManager::instance ? ScoreManager::instance->TotalScoreCounter : 0;
    if (total != shown_) {
        shown_ = total;
        t->text = "DRIFT " + std::to_string(total);
    }
    const bool visible = total > 0;
    if (t->enabled() != visible) t->setEnabled(visible);
}
