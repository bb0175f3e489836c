/*
 * Looks up one member of a JSON object and returns it as an int, float or bool, or the caller's
 * default when it does not fit. Type and range are checked while the value is still in a wide
 * type, and it is narrowed after that. A rejected value goes through one shared warning that names
 * the default used instead.
 */
#include "engine/core/json_number.h"

#include <cmath>

#include "engine/core/log.h"

namespace eng::jsonnum {

namespace {

// The result points into `object`, so it must not outlive it. A non-object counts as having no
// member, so no warning follows; a member holding null is found and does get one.
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void warn(const std::string& where, const char* key, const nlohmann::json& v, const std::string& wanted,
          const std::string& used) {
    std::string shown = v.dump();
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    Log::warning(where + ": \"" + key + "\" is " + shown + ", not " + wanted + "; using " + used);
}

}  // namespace

int intIn(const nlohmann::json& object, const char* key, int d, int lo, int hi, const std::string& where) {
    const nlohmann::json* v = member(object, key);
    if (!v) return d;
    bool ok = false;
    long long n = 0;
    // Tested before the signed case because is_number_integer is true for unsigned values too.
    // With hi = 100, 4294967301 fails here instead of wrapping to 5.
    if (v->is_number_unsigned()) {
        auto u = v->get<unsigned long long>();
        ok = u <= static_cast<unsigned long long>(hi);
        n = ok ? static_cast<long long>(u) : 0;
    } else if (v->is_number_integer()) {
        n = v->get<long long>();
        ok = true;
    } else if (v->is_number_float()) {
        double f = v->get<double>();
        // 3.0 passes and 2.5 does not. The range test must precede the cast, which is undefined
        // for 1e300.
        ok = std::isfinite(f) && f == std::floor(f) && f >= lo && f <= hi;
        n = ok ? static_cast<long long>(f) : 0;
    }
    if (ok && n >= lo && n <= hi) return static_cast<int>(n);
    warn(where, key, *v, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi),
         std::to_string(d));
    return d;
}

float floatIn(const nlohmann::json& object, const char* key, float d, float lo, float hi,
              const std::string& where) {
    const nlohmann::json* v = member(object, key);
    if (!v) return d;
    if (v->is_number()) {
        double f = v->get<double>();
        if (std::isfinite(f) && f >= lo && f <= hi) return static_cast<float>(f);
    }
    warn(where, key, *v, "a number from " + std::to_string(lo) + " to " + std::to_string(hi),
         std::to_string(d));
    return d;
}

bool boolOf(const nlohmann::json& object, const char* key, bool d, const std::string& where) {
    const nlohmann::json* v = member(object, key);
    if (!v) return d;
    if (v->is_boolean()) return v->get<bool>();
    warn(where, key, *v, "true or false", d ? "true" : "false");
    return d;
}

}  // namespace eng::jsonnum
