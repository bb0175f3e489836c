#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/core/files.h"

namespace {

// A finite number in [lo, hi]; "nan", "inf", overflow and trailing text are refused.
bool toDouble(const std::string& s, double lo, double hi, double& out) {
    // Empty text needs its own check: strtod would leave end on the terminating zero, which looks
    // like a fully read 0.
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod does not clear errno on success, so an old ERANGE would refuse a good number.
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // Reading stops at the first character that does not fit, so "12abc" leaves end on the a. NaN
    // needs isfinite, since both of its range comparisons are false.
    if (!end || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool toInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (!end || *end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
    out = v;
    return true;
}

// %g keeps six significant digits: the frame-time limits print as "0.0001 to 1", the 30-day limit
// as "0 to 2.592e+06".
std::string rangeText(double lo, double hi) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g to %g", lo, hi);
    return buf;
}

// Longest run a command line may ask for: 30 days of game time.
constexpr double kMaxSeconds = 30.0 * 86400;
// Frame times below this make no progress against a long run's clock.
constexpr double kMinFrameTime = 1e-4;
constexpr long long kMaxWindowSide = 16384;

// "2340x1080@440" or "1600x720": a phone's screen in pixels and its density (160 when left out).
bool toPhone(const std::string& s, int& w, int& h, float& dpi) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    auto at = s.find('@', x);
    std::string dpiText = at == std::string::npos ? "160" : s.substr(at + 1);
    long long pw = 0, ph = 0;
    double d = 0;
    // For "2340x1080@440", x is 4 and at is 9: the width is characters 0 to 3, the height the 9 -
    // 4 - 1 = 4 characters from 5, and the density starts at 10. Without an @ the height runs to
    // the end; a bare trailing @ fails on its empty density.
    if (!toInt(s.substr(0, x), 320, 8192, pw) ||
        !toInt(s.substr(x + 1, at == std::string::npos ? std::string::npos : at - x - 1), 240, 8192, ph) ||
        !toDouble(dpiText, 72, 1200, d))
        return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    dpi = static_cast<float>(d);
    return true;
}

}  // namespace

// The defaults in this text are written by hand, so a change to those in AppOptions, or to the 10
// seconds in runHeadless, must be repeated here.
std::string usage() {
    return "Usage: sidestreet [options]\n"
           "\n"
           "Plays Sidestreet in a window. Options:\n"
           "  --help                 show this list and exit\n"
           "  --headless             run the game loop without a window, sound or input\n"
           "  --seconds S            headless: run S seconds of game time, then quit (default 10)\n"
           "                         window: quit after S seconds (default: run until closed)\n"
           "  --frame-time T         headless: fixed frame time in seconds (default 0.016667); in a\n"
           "                         window every frame steps T (repeatable runs and pictures)\n"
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
    // Advances the loop's own index, so the value is not read as a flag next. Whatever follows is
    // taken, even another flag: "--data --headless" names a folder.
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
        long long n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--sandbox") {
            // Shares its field with --scene, so the later of the two wins.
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
            const bool frame = a == "--frame-time";
            // Zero seconds is accepted and equals the field's default, so "--seconds 0" runs
            // headless for 10 seconds, as if it were left out.
            const double lo = frame ? kMinFrameTime : 0, hi = frame ? 1.0 : kMaxSeconds;
            if (!toDouble(*v, lo, hi, d)) {
                o.error = a + " needs a number of seconds from " + rangeText(lo, hi) + ", not \"" + *v + "\"";
                break;
            }
            if (a == "--seconds") o.seconds = d;
            if (a == "--after") o.screenshotAfter = d;
            if (frame) o.frameTime = static_cast<float>(d);
        } else if (a == "--width" || a == "--height" || a == "--seed") {
            auto v = need(i, a);
            if (!v) break;
            const bool seed = a == "--seed";
            // The seed's limit is the largest 32-bit unsigned value, so the cast below loses
            // nothing. The lower limit of 1 keeps 0 free to mean that no seed was given.
            const long long hi = seed ? 4294967295LL : kMaxWindowSide;
            if (!toInt(*v, 1, hi, n)) {
                o.error =
                    a + " needs a whole number from 1 to " + std::to_string(hi) + ", not \"" + *v + "\"";
                break;
            }
            if (a == "--width") o.width = static_cast<int>(n);
            if (a == "--height") o.height = static_cast<int>(n);
            if (seed) o.seed = static_cast<unsigned>(n);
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
                // Only the = is checked, so an empty key or value passes. Repeated keys are all
                // kept, in command-line order.
                if (v->find('=') == std::string::npos) {
                    o.error = "--set needs KEY=VALUE";
                    break;
                }
                o.settings.push_back(*v);
            }
        } else {
            // Flags are compared whole, so "--width=800" ends up here too.
            o.error = "unknown option " + a;
        }
    }
    return o;
}

std::string dataFolderFor(const AppOptions& o, bool phoneBuild,
                          const std::function<std::string()>& platformFolder) {
    if (!o.dataDir.empty()) return o.dataDir;
    // An empty variable counts as unset. A set one is not returned here: it only rules out the
    // platform folder, and the result then comes from defaultPersistentDataPath.
    const char* env = std::getenv("SIDESTREET_DATA_DIR");
    // A phone keeps its files where the platform gives each app its own storage.
    if (phoneBuild && !(env && *env) && platformFolder)
        if (std::string folder = platformFolder(); !folder.empty()) return folder;
    return eng::files::defaultPersistentDataPath();
}
