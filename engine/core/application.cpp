/*
 * Logs accepted web addresses and counts vibrations, forwarding each to a handler if one is
 * installed.
 */
#include "engine/core/application.h"

#include "engine/core/log.h"

namespace eng {

bool Application::openURL(const std::string& url) {
    bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) {
        Log::warning("Refusing to open a non-web address");
        return false;
    }
    // Recorded before the opener runs, so failed openings are listed too.
    openedURLs_.push_back(url);
    return urlOpener && urlOpener(url);
}

void Application::vibrate() {
    ++vibrations_;
    if (vibrator) vibrator();
}

}  // namespace eng
