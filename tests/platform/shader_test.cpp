// Every shader builds as GLSL 3.30 core on the desktop and as GLSL ES 3.00 in an OpenGL ES 3.0
// context, as the phone build will use them (needs a display).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/gl.h"
#include "engine/platform/gl_window.h"
#include "engine/platform/shaders.h"

namespace {

TEST(ShaderTest, EveryShaderBuildsForDesktopAndPhones) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    for (bool es : {false, true}) {
        SCOPED_TRACE(es ? "GLSL ES 3.00" : "GLSL 3.30 core");
        eng::GlWindow window;
        eng::WindowSpec windowSpec;
        windowSpec.width = 64;
        windowSpec.height = 64;
        windowSpec.gles = es;
        windowSpec.hidden = true;
        ASSERT_TRUE(window.create(windowSpec));
        std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        EXPECT_EQ(version.rfind("OpenGL ES", 0) == 0, es) << version;
        for (auto& s : eng::shaders::all()) {
            std::string message;
            EXPECT_TRUE(eng::gl::tryProgram(s.vertex, s.fragment, es, message)) << s.name << ": " << message;
        }
    }
}

}  // namespace
