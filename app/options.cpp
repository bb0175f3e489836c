#include "app/options.h"

#include <cstdlib>
#include <functional>
#include <map>

namespace {

bool toDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && !s.empty();
}

bool toInt(const std::string& s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (!end || *end != '\0' || s.empty()) return false;
    out = static_cast<int>(v);
    return true;
}

// "2340x1080@440" or "1600x720": a phone's screen in pixels and its density (160 when left out).
bool toPhone(const std::string& s, int& w, int& h, float& dpi) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    auto at = s.find('@', x);
    std::string dpiText = at == std::string::npos ? "160" : s.substr(at + 1);
    double d = 0;
    if (!toInt(s.substr(0, x), w) ||
        !toInt(s.substr(x + 1, at == std::string::npos ? std::string::npos : at - x - 1), h) ||
        !toDouble(dpiText, d))
        return false;
    dpi = static_cast<float>(d);
    return w >= 320 && h >= 240 && w <= 8192 && h <= 8192 && dpi >= 72 && dpi <= 1200;
}

}  // namespace

std::string usage() {
    return "Usage: sidestreet [options]\n"
           "\n"
           "Plays Sidestreet in a window. Options:\n"
           "  --help                 show this list and exit\n"
           "  --headless             run the game loop without a window, sound or input\n"
           "  --seconds S            headless: run S seconds of game time, then quit (default 10)\n"
           "                         window: quit after S seconds (default: run until closed)\n"
           "  --frame-time T         headless: fixed frame time in seconds (default 0.016667)\n"
           "  --scene NAME           start in the scene NAME (headless default: Boot, which skips\n"
           "                         the privacy question; window default: the first scene)\n"
           "  --sandbox              start in the test city (drive and walk with the keyboard)\n"
           "  --data DIR             keep saves and settings in DIR instead of the default folder\n"
           "                         (also: environment variable SIDESTREET_DATA_DIR)\n"
           "  --assets DIR           read game data from DIR instead of the installed assets\n"
           "  --screenshot FILE.png  window: save a picture of the window, then quit\n"
           "  --after S              seconds of game time before the screenshot (default 3)\n"
           "  --width W --height H   window size (default 1280x720)\n"
           "  --fullscreen           start in full screen (F11 toggles)\n"
           "  --gles                 draw through OpenGL ES 3.0 as a phone does (default on phone builds)\n"
           "  --phone WxH[@DPI]      play as on a phone's screen, e.g. 2340x1080@440: that window size,\n"
           "                         touch only (the mouse is a finger), the interface in the safe area\n"
           "                         at physical sizes; implies --gles\n"
           "  --seed N               seed the random numbers (default: from the clock)\n"
           "  --set KEY=VALUE        override a simulated service setting (see docs/ads.md)\n"
           "  --script FILE          play timed presses and taps from FILE (see README)\n";
}

AppOptions parseOptions(int argc, char** argv) {
    AppOptions o;
    auto need = [&](int& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            o.error = flag + " needs a value";
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc && o.error.empty(); ++i) {
        std::string a = argv[i];
        double d = 0;
        int n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--sandbox") {
            o.scene = "Sandbox";
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--phone") {
            auto v = need(i, a);
            if (!v) break;
            if (!toPhone(*v, o.phoneWidth, o.phoneHeight, o.phoneDpi)) {
                o.error = "--phone needs WIDTHxHEIGHT or WIDTHxHEIGHT@DPI, e.g. 2340x1080@440";
                break;
            }
            o.gles = true;
        } else if (a == "--seconds" || a == "--frame-time" || a == "--after") {
            auto v = need(i, a);
            if (!v) break;
            if (!toDouble(*v, d) || d < 0) {
                o.error = a + " needs a non-negative number";
                break;
            }
            if (a == "--seconds") o.seconds = d;
            if (a == "--after") o.screenshotAfter = d;
            if (a == "--frame-time") {
                if (d <= 0 || d > 1) {
                    o.error = "--frame-time must be between 0 and 1";
                    break;
                }
                o.frameTime = static_cast<float>(d);
            }
        } else if (a == "--width" || a == "--height" || a == "--seed") {
            auto v = need(i, a);
            if (!v) break;
            if (!toInt(*v, n) || n <= 0) {
                o.error = a + " needs a positive whole number";
                break;
            }
            if (a == "--width") o.width = n;
            if (a == "--height") o.height = n;
            if (a == "--seed") o.seed = static_cast<unsigned>(n);
        } else if (a == "--data" || a == "--assets" || a == "--scene" || a == "--screenshot" ||
                   a == "--set" || a == "--script") {
            auto v = need(i, a);
            if (!v) break;
            if (a == "--data") o.dataDir = *v;
            if (a == "--assets") o.assetsDir = *v;
            if (a == "--scene") o.scene = *v;
            if (a == "--screenshot") o.screenshot = *v;
            if (a == "--script") o.script = *v;
            if (a == "--set") {
                if (v->find('=') == std::string::npos) {
                    o.error = "--set needs KEY=VALUE";
                    break;
                }
                o.settings.push_back(*v);
            }
        } else {
            o.error = "unknown option " + a;
        }
    }
    return o;
}
