#include "engine/platform/gl.h"

#include <vector>

#include "engine/core/log.h"

namespace eng::gl {

namespace {
#ifdef SIDESTREET_GLES
const char* kHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
const char* kHeader = "#version 330 core\n";
#endif

GLuint compile(const char* name, GLenum type, const std::string& body) {
    std::string src = std::string(kHeader) + body;
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::vector<char> logText(4096);
        glGetShaderInfoLog(s, static_cast<GLsizei>(logText.size()), nullptr, logText.data());
        Log::error(std::string("Shader ") + name + " failed to compile: " + logText.data());
    }
    return s;
}
}  // namespace

GLuint program(const char* name, const std::string& vs, const std::string& fs) {
    GLuint v = compile(name, GL_VERTEX_SHADER, vs), f = compile(name, GL_FRAGMENT_SHADER, fs);
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::vector<char> logText(4096);
        glGetProgramInfoLog(p, static_cast<GLsizei>(logText.size()), nullptr, logText.data());
        Log::error(std::string("Shader program ") + name + " failed to link: " + logText.data());
    }
    glDeleteShader(v);
    glDeleteShader(f);
    return p;
}

void checkError(const char* where) {
    static bool reported = false;
    GLenum e = glGetError();
    if (e != GL_NO_ERROR && !reported) {
        reported = true;
        Log::warning(std::string("OpenGL error ") + std::to_string(e) + " at " + where);
    }
}

}  // namespace eng::gl
