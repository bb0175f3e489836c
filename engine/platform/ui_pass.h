#pragma once
// Draws every active canvas over the scene: panels and pictures (rounded, tinted, with fill
// amounts), text in DejaVu, buttons with pressed and disabled looks, sliders, toggles, input
// fields with a blinking caret and particle bursts. Layout comes from RectTransform, scaled
// from the reference resolution by each Canvas.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/font.h"
#include "engine/platform/gl.h"
#include "engine/render/render_stats.h"
#include "engine/ui/controls.h"

namespace eng {

class World;

class UIPass {
  public:
    UIPass();
    ~UIPass();
    void draw(World& world, int width, int height, RenderStats& stats);

    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float lx, ly, hx, hy;  // position inside the shape from its centre, and its half size
        float radius, soft, mode, fillMethod, fillAmount, pad;
    };

  private:
    struct Style;
    void drawObject(World& world, GameObject& o, Vec2 screen);
    void shape(Rect r, Color c, float radius, float soft = 1.0f, FillMethod fill = FillMethod::None,
               float amount = 1.0f, int mode = 0, Rect uv = {0, 0, 1, 1});
    void text(const std::string& s, Rect r, float px, Color c, TextAlign align, bool bold, bool shadow);
    void flush();
    GLuint sprite(World& world, const std::string& path);
    // Masks: each one raises the stencil value inside its rectangle by one while its
    // descendants draw, so nested masks clip to their overlap.
    void enterMasks(GameObject& o);
    void pushMask(GameObject& mask);
    void popMask();
    void maskQuad(Rect r, GLenum op);
    void applyStencil(int compare);

    FontAtlas font_;
    bool fontTried_ = false;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    std::vector<Vertex> verts_;
    GLuint boundSprite_ = 0;
    std::unordered_map<std::string, GLuint> sprites_;
    RenderStats* stats_ = nullptr;
    Vec2 screen_;
    float scale_ = 1;
    double now_ = 0;
    struct OpenMask {
        GameObject* object;
        Rect rect;
    };
    std::vector<OpenMask> masks_;
    std::vector<GameObject*> chain_;
    int stencilCompare_ = 3;
};

}  // namespace eng
