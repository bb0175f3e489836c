#pragma once
// OpenGL 3.3 core / OpenGL ES 3.0 entry points (Mesa's libOpenGL exports them and dispatches to
// the current context, GLX or EGL), private to the platform layer. Everything the renderer calls
// exists in both APIs, so one code path serves the desktop and phones.
#if defined(__ANDROID__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

#include <string>

namespace eng::gl {

// True when the current context is OpenGL ES (asked of the driver, so it follows the context
// the window made, whatever the build).
bool contextIsEs();

// Compiles a program from shader bodies; the version line is prepended here so the same
// bodies build as GLSL 3.30 core in a desktop context and GLSL ES 3.00 in an ES one.
GLuint program(const char* name, const std::string& vertexBody, const std::string& fragmentBody);
// Compiles and links without logging; false with the compiler's message when it fails.
bool tryProgram(const std::string& vertexBody, const std::string& fragmentBody, bool es,
                std::string& message);
// One line in the log for the first GL error since the last check, with where it was seen.
void checkError(const char* where);

}  // namespace eng::gl
