#pragma once
// OpenGL 3.3 core entry points (Mesa's libOpenGL exports them), private to the platform layer.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <string>

namespace eng::gl {

#ifdef SIDESTREET_GLES
constexpr bool kEs = true;
#else
constexpr bool kEs = false;
#endif

// Compiles a program from shader bodies; the version line is prepended here so the same
// bodies build as GLSL 3.30 core on the desktop and GLSL ES 3.00 on phones.
// `es` picks GLSL ES 3.00 (phones; a GLES context) over GLSL 3.30 core.
GLuint program(const char* name, const std::string& vertexBody, const std::string& fragmentBody,
               bool es = kEs);
// Compiles and links without logging; false with the compiler's message when it fails.
bool tryProgram(const std::string& vertexBody, const std::string& fragmentBody, bool es,
                std::string& message);
// One line in the log for the first GL error since the last check, with where it was seen.
void checkError(const char* where);

}  // namespace eng::gl
