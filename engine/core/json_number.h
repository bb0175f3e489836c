#pragma once
// Numbers from stored JSON, checked into the type the game keeps them in. JSON numbers can be
// anything (4294967301, 1e300, -0.5): converting one blindly to int wraps or is undefined.
#include <nlohmann/json.hpp>
#include <string>

namespace eng::jsonnum {

// The member `key` of `object` as a whole number in [lo, hi]. A missing member gives the
// default quietly; one that is not a whole number in range gives the default with a warning
// that names `where` (the file).
int intIn(const nlohmann::json& object, const char* key, int defaultValue, int lo, int hi,
          const std::string& where);
// A finite number in [lo, hi], same rules.
float floatIn(const nlohmann::json& object, const char* key, float defaultValue, float lo, float hi,
              const std::string& where);
// true/false; a missing member or another type gives the default (with a warning for the latter).
bool boolOf(const nlohmann::json& object, const char* key, bool defaultValue, const std::string& where);

}  // namespace eng::jsonnum
