/*
 * Declares the shader texts as constant C strings and a list that pairs each vertex text with its
 * fragment text under a short name.
 */
#pragma once
// The renderer's shader bodies (no version line).
#include <vector>

namespace eng::shaders {

extern const char* const kLitVS;
extern const char* const kLitFS;
extern const char* const kShadowVS;
extern const char* const kShadowFS;
extern const char* const kSkyVS;
extern const char* const kSkyFS;
extern const char* const kInterfaceVS;
extern const char* const kInterfaceFS;

struct Source {
    const char* name;
    const char* vertex;
    const char* fragment;
};
std::vector<Source> all();

}  // namespace eng::shaders
