/*
 * Turns shader bodies into linked GL programs and reports driver trouble to the log. program and
 * tryProgram both go through build, which compiles two stages, links them and gathers the failure
 * texts in one message; the first logs that text, the second hands it back. A context must be
 * current.
 */
#include "engine/platform/gl.h"

#include <vector>

#include "engine/core/log.h"

namespace eng::gl {

namespace {
const char* header(bool es) {
    // GLSL wants the version line first, and ES fragment shaders have no default float precision,
    // so the ES header sets one.
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

GLuint compile(GLenum type, const std::string& body, bool es, std::string& message) {
    std::string src = std::string(header(es)) + body;
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::vector<char> text(4096);
        glGetShaderInfoLog(s, static_cast<GLsizei>(text.size()), nullptr, text.data());
        message += text.data();
    }
    return s;
}

// A failed build still returns a program name, so callers judge by the message or the link status.
GLuint build(const std::string& vs, const std::string& fs, bool es, std::string& message) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, es, message), f = compile(GL_FRAGMENT_SHADER, fs, es, message);
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::vector<char> text(4096);
        glGetProgramInfoLog(p, static_cast<GLsizei>(text.size()), nullptr, text.data());
        message += text.data();
    }
    // Shaders attached to a program are only marked here; GL frees them when the program goes.
    glDeleteShader(v);
    glDeleteShader(f);
    return p;
}
}  // namespace

bool contextIsEs() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::string(version).rfind("OpenGL ES", 0) == 0;
}

GLuint program(const char* name, const std::string& vs, const std::string& fs) {
    std::string message;
    GLuint p = build(vs, fs, contextIsEs(), message);
    if (!message.empty()) Log::error(std::string("Shader ") + name + " failed to build: " + message);
    return p;
}

bool tryProgram(const std::string& vs, const std::string& fs, bool es, std::string& message) {
    GLuint p = build(vs, fs, es, message);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    glDeleteProgram(p);
    return ok && message.empty();
}

void checkError(const char* where) {
    // Kept for the whole run: after one report, later errors are read but not logged.
    static bool reported = false;
    GLenum e = glGetError();
    if (e != GL_NO_ERROR && !reported) {
        reported = true;
        Log::warning(std::string("OpenGL error ") + std::to_string(e) + " at " + where);
    }
}

}  // namespace eng::gl
