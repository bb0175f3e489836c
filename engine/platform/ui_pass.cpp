/*
 * Draws the interface by collecting quads in one vertex list and sending them in as few draw calls
 * as state changes allow. For each object in draw order, draw first lets enterMasks match the open
 * masks to the object's ancestors, then drawObject turns its components into quads through shape
 * and text. Queued quads are drawn with the GL state in force at the flush, so flush must come
 * before a change of texture or stencil. The helpers rely on the stats, screen size and time that
 * draw stores first.
 */
#include "engine/platform/ui_pass.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/shaders.h"
#include "engine/render/material.h"

namespace eng {

namespace {

const Color kAccent{0.16f, 0.56f, 0.98f, 1};

Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}
Color shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// Moves each channel 70% of the way to the grey of equal brightness and thins the alpha: pure red
// (1, 0, 0) has brightness 0.3 and becomes (0.51, 0.21, 0.21) at 55% alpha.
Color desaturate(Color c) {
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {lerp(c.r, l, 0.7f), lerp(c.g, l, 0.7f), lerp(c.b, l, 0.7f), c.a * 0.55f};
}
float luma(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}
// The same number always gives the same result from 0 to 1, so a particle keeps its direction and
// size between frames without being stored. Unsigned arithmetic makes the overflow well defined.
float hash(uint32_t n) {
    n = (n << 13) ^ n;
    n = n * (n * n * 15731u + 789221u) + 1376312589u;
    return static_cast<float>(n & 0x7fffffffu) / 2147483647.0f;
}
// Scales around c, which stays in place: x 0 and width 100 around 50 by 0.95 give x 2.5 and width
// 95.
Rect scaled(Rect r, Vec2 c, float k) {
    return {c.x + (r.x - c.x) * k, c.y + (r.y - c.y) * k, r.width * k, r.height * k};
}

}  // namespace

// The state an object takes from the nearest Selectable at or above it, so a button's label
// follows its button.
struct UIPass::Style {
    bool pressed = false;
    bool disabled = false;
};

UIPass::UIPass() {
    program_ = gl::program("interface", shaders::kInterfaceVS, shaders::kInterfaceFS);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this binding must
    // come before the loop. The loop index is the attribute location in the interface vertex
    // shader, and the sizes add up to the 18 floats pushed per vertex.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const size_t offs[5] = {offsetof(Vertex, x), offsetof(Vertex, r), offsetof(Vertex, lx),
                            offsetof(Vertex, radius), offsetof(Vertex, fillAmount)};
    const GLint sizes[5] = {4, 4, 4, 4, 2};
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offs[i]));
    }
    glBindVertexArray(0);
}

UIPass::~UIPass() {
    glDeleteProgram(program_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    for (auto& [path, id] : sprites_)
        if (id) glDeleteTextures(1, &id);
}

// Returns the texture for a picture, loading it on first use. A failed load is stored as 0, so a
// missing picture is read and logged once and later calls get 0 straight away, which drawObject
// shows as a plain panel.
GLuint UIPass::sprite(World& world, const std::string& path) {
    auto it = sprites_.find(path);
    if (it != sprites_.end()) return it->second;
    GLuint id = 0;
    int w = 0, h = 0, n = 0;
    // Image files start with the top row, GL textures with the bottom one. The setting is global
    // to stb, so it is set again before each load.
    stbi_set_flip_vertically_on_load(1);
    auto bytes = world.assetReader().read(path);
    if (!bytes) bytes = world.assetReader().read(path + ".png");
    unsigned char* px = nullptr;
    if (bytes && bytes->size() <= static_cast<size_t>(std::numeric_limits<int>::max()))
        px = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &n, 4);
    if (px) {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        stbi_image_free(px);
    } else {
        Log::warning("Interface picture " + path + " is missing; drawing a plain panel");
    }
    sprites_[path] = id;
    return id;
}

// Sends the queued vertices as one draw call and empties the queue. With an empty queue it does
// nothing, so callers can flush freely before a state change without adding to the counts.
void UIPass::flush() {
    if (verts_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vertex)), verts_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size()));
    ++stats_->drawCalls;
    ++stats_->uiDrawCalls;
    stats_->triangles += static_cast<int>(verts_.size() / 3);
    verts_.clear();
}

void UIPass::shape(Rect r, Color c, float radius, float soft, FillMethod fill, float amount, int mode,
                   Rect uv) {
    // Besides saving work, this keeps the divisions by width and height below away from zero.
    if (c.a <= 0.002f || r.width <= 0 || r.height <= 0) return;
    float hx = r.width * 0.5f, hy = r.height * 0.5f;
    radius = clampf(radius, 0, std::min(hx, hy));
    // The quad is larger than the shape by this margin on each side, to leave room for the soft
    // edge. Texture coordinates stretch along with it, so the picture still fits the rectangle
    // exactly: width 100 and softness 1 give a margin of 2 and, for a uv from 0 to 1, a start at u
    // = -0.02.
    float m = soft + 1;
    Vec2 ctr = r.center();
    auto v = [&](float fx, float fy) {
        float px = r.x - m + (r.width + 2 * m) * fx, py = r.y - m + (r.height + 2 * m) * fy;
        float u = uv.x + uv.width * ((px - r.x) / r.width), vv = uv.y + uv.height * ((py - r.y) / r.height);
        verts_.push_back({px, py, u, vv, c.r, c.g, c.b, c.a, px - ctr.x, py - ctr.y, hx, hy, radius, soft,
                          static_cast<float>(mode), static_cast<float>(fill), amount, 0});
    };
    v(0, 0), v(1, 0), v(1, 1), v(0, 0), v(1, 1), v(0, 1);
}

// Wraps the text into lines, then queues a quad per visible glyph. Nothing is clipped here: too
// many lines spill out above and below the rectangle.
void UIPass::text(const std::string& s, Rect r, float px, Color c, TextAlign align, bool bold, bool shadow) {
    if (s.empty() || !font_.loaded() || c.a <= 0.002f || px <= 0.5f) return;
    // Glyph sizes are in units of the baked font. Dividing the width by k once lets the wrap
    // compare in those units: at twice the bake size k is 2, and 300 pixels hold 150 units.
    float k = px / FontAtlas::kBakeSize;
    float maxW = r.width / k;
    // Greedy word wrap inside the rectangle's width; a single long word overflows.
    std::vector<std::string> lines;
    size_t start = 0;
    // With <= an ending newline still gives an empty last line: "a\n" becomes "a" and "", which
    // counts in the block's height.
    while (start <= s.size()) {
        size_t nl = s.find('\n', start);
        std::string para = s.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::string line;
        size_t i = 0;
        while (i <= para.size()) {
            size_t sp = para.find(' ', i);
            std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
            std::string candidate = line.empty() ? word : line + " " + word;
            // A line breaks before the word that would pass the width, never before its first
            // word. A rectangle without width turns wrapping off.
            if (!line.empty() && maxW > 0 && font_.measure(candidate, bold) > maxW) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            if (sp == std::string::npos) break;
            i = sp + 1;
        }
        lines.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    float lh = font_.lineHeight() * k;
    float total = lh * static_cast<float>(lines.size());
    // Centred vertically: the block's top sits half its height above the middle.
    float baseline = r.center().y + total * 0.5f - font_.ascent() * k - (lh - font_.ascent() * k) * 0.18f;
    auto emit = [&](Color col, Vec2 offset, float soft) {
        float y = baseline;
        for (auto& line : lines) {
            float w = font_.measure(line, bold) * k;
            float x = align == TextAlign::Left    ? r.x
                      : align == TextAlign::Right ? r.x + r.width - w
                                                  : r.center().x - w * 0.5f;
            x += offset.x;
            for (size_t i = 0; i < line.size();) {
                const auto* g = font_.glyph(nextCodepoint(line, i), bold);
                if (!g) continue;
                // A glyph without area, such as a space, queues no quad but still moves the pen by
                // its advance.
                if (g->x1 > g->x0) {
                    float x0 = x + g->x0 * k, x1 = x + g->x1 * k;
                    float y0 = y + offset.y + g->y0 * k, y1 = y + offset.y + g->y1 * k;
                    auto v = [&](float vx, float vy, float u, float vv) {
                        // The zeros stand for the shape's position, size and radius, which text
                        // mode does not read. Mode 1 selects text, fill method 0 draws the whole
                        // glyph, and soft widens the blurred edge.
                        verts_.push_back(
                            {vx, vy, u, vv, col.r, col.g, col.b, col.a, 0, 0, 0, 0, 0, soft, 1, 0, 1, 0});
                    };
                    v(x0, y0, g->u0, g->v0), v(x1, y0, g->u1, g->v0), v(x1, y1, g->u1, g->v1);
                    v(x0, y0, g->u0, g->v0), v(x1, y1, g->u1, g->v1), v(x0, y1, g->u0, g->v1);
                }
                x += g->advance * k;
            }
            // y points upwards, so the next line is lower by subtraction.
            y -= lh;
        }
    };
    // Light text gets a soft drop shadow so it reads on photos and bright panels.
    if (shadow && luma(c) > 0.6f) emit({0, 0, 0, 0.35f * c.a}, {px * 0.03f, -px * 0.05f}, 3.0f);
    // The text is queued after its shadow, since later quads blend over earlier ones.
    emit(c, {0, 0}, 1.0f);
}

namespace {
// The usual stencil compare numbering (1 never .. 8 always) as GL functions.
GLenum compareFunction(int compare) {
    switch (compare) {
        case 1:
            return GL_NEVER;
        case 2:
            return GL_LESS;
        case 3:
            return GL_EQUAL;
        case 4:
            return GL_LEQUAL;
        case 5:
            return GL_GREATER;
        case 6:
            return GL_NOTEQUAL;
        case 7:
            return GL_GEQUAL;
        // Covers 8 as well as numbers outside the range, which then pass everywhere.
        default:
            return GL_ALWAYS;
    }
}
}  // namespace

// Compares the count in the stencil with the number of open masks. Under "equal" only pixels
// inside all of them pass, while "not equal" with one open mask draws outside it. The keep
// operations stop ordinary drawing from altering the counts.
void UIPass::applyStencil(int compare) {
    if (masks_.empty()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(compareFunction(compare), static_cast<GLint>(masks_.size()), 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Changes the stencil count by one inside r, and only where the count equals the number of open
// masks. For a second mask nested in a first, pixels at 1 go to 2, while pixels at 0 outside the
// first stay 0, so nested masks intersect. Callers must run applyStencil afterwards to restore the
// drawing state.
void UIPass::maskQuad(Rect r, GLenum op) {
    flush();
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(masks_.size()), 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, op);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The quad's soft edge reaches past the rectangle; the scissor keeps the mask exact.
    glEnable(GL_SCISSOR_TEST);
    // Rounds outwards to whole pixels: x 10.3 with width 20.4 covers 10 to 31, a width of 21.
    auto x0 = static_cast<GLint>(std::floor(r.x)), y0 = static_cast<GLint>(std::floor(r.y));
    glScissor(x0, y0, static_cast<GLsizei>(std::ceil(r.x + r.width)) - x0,
              static_cast<GLsizei>(std::ceil(r.y + r.height)) - y0);
    shape(r, Color::white(), 0, 0);
    flush();
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void UIPass::pushMask(GameObject& mask) {
    auto* rt = mask.getComponent<RectTransform>();
    Rect r = rt ? rt->screenRect(screen_) : Rect{0, 0, screen_.x, screen_.y};
    // The quad is drawn before the mask joins the stack, because its test needs the count of the
    // outer masks alone.
    maskQuad(r, GL_INCR);
    masks_.push_back({&mask, r});
    stencilCompare_ = 3;
    applyStencil(stencilCompare_);
}

// Undoes the innermost mask; the stack must not be empty. The quad is drawn while the mask is
// still on the stack, so the test matches the pixels it raised, and the stored rectangle covers
// the same area as at the push.
void UIPass::popMask() {
    Rect r = masks_.back().rect;
    maskQuad(r, GL_DECR);
    masks_.pop_back();
    stencilCompare_ = 3;
    applyStencil(stencilCompare_);
}

// Keeps the open masks that the object shares with the previous one and swaps the rest. With A and
// B open and an object under A and C, B is popped and C pushed. The walk starts at the parent, so
// an object's own mask does not clip the object itself. Neighbours under the same masks cause no
// flush.
void UIPass::enterMasks(GameObject& o) {
    chain_.clear();
    for (GameObject* a = o.parent(); a; a = a->parent())
        if (auto* m = a->getComponent<RectMask>(); m && m->isActiveAndEnabled()) chain_.push_back(a);
    std::reverse(chain_.begin(), chain_.end());  // outermost first
    size_t keep = 0;
    while (keep < masks_.size() && keep < chain_.size() && masks_[keep].object == chain_[keep]) ++keep;
    while (masks_.size() > keep) popMask();
    for (size_t i = keep; i < chain_.size(); ++i) pushMask(*chain_[i]);
}

// Queues the object's parts from back to front: picture, slider, toggle, input field, label,
// particles. Later quads cover earlier ones, so this order decides what is visible.
void UIPass::drawObject(World& world, GameObject& o, Vec2 screen) {
    auto* rt = o.getComponent<RectTransform>();
    Rect r = rt ? rt->screenRect(screen) : Rect{0, 0, screen.x, screen.y};
    float s = interfaceScale(o, screen);
    scale_ = s;

    // Pressed controls shrink a little (with their labels); unusable ones fade to grey.
    Style st;
    // Climbs to the nearest Selectable and stops at a Canvas. The shrink is centred on that
    // control and not on this object, so a label keeps its place on a pressed button.
    for (GameObject* p = &o; p; p = p->parent()) {
        if (auto* sel = p->getComponent<Selectable>()) {
            st.disabled = !sel->isInteractable();
            st.pressed = sel->pressed() && !st.disabled;
            if (st.pressed)
                if (auto* prt = p->getComponent<RectTransform>())
                    r = scaled(r, prt->screenRect(screen).center(), 0.95f);
            break;
        }
        if (p->getComponent<Canvas>()) break;
    }
    auto look = [&](Color c) {
        if (st.disabled) return desaturate(c);
        if (st.pressed) return shade(c, 0.85f);
        return c;
    };

    auto* selectable = o.getComponent<Selectable>();
    auto* image = o.getComponent<Image>();
    if (image && image->isActiveAndEnabled()) {
        Color c = look(image->color);
        GLuint tex = image->sprite.empty() ? 0 : sprite(world, image->sprite);
        float radius = image->cornerRadius * s;
        // The shadow is for plain, nearly opaque controls, as it would show through a translucent
        // one. A disabled control loses it too, since its alpha falls to 0.55 or less.
        if (selectable && !tex && c.a > 0.9f)
            shape({r.x, r.y - 5 * s, r.width, r.height}, {0, 0, 0, 0.22f}, radius + 4 * s, 14 * s);
        int compare = 3;
        if (auto m = image->materialForRendering()) compare = m->getInt("_StencilComp", 3);
        // A material may ask for another stencil test, for instance 6 to draw outside the mask. It
        // matters only with a mask open, and the quads queued so far must be drawn under the old
        // test first.
        if (compare != stencilCompare_ && !masks_.empty()) {
            flush();
            stencilCompare_ = compare;
            applyStencil(compare);
        }
        if (tex) {
            // Pictures in a row that share a texture stay in one draw call; a different one first
            // sends what is queued.
            if (tex != boundSprite_) {
                flush();
                boundSprite_ = tex;
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, tex);
            }
            shape(r, c, 0, 1, image->fillMethod, image->fillAmount, 2);
        } else {
            shape(r, c, radius, 1, image->fillMethod, image->fillAmount);
        }
        // Draws this picture on its own under the special test, so that the object's other parts
        // are clipped normally again.
        if (stencilCompare_ != 3) {
            flush();
            stencilCompare_ = 3;
            applyStencil(3);
        }
    } else if (dynamic_cast<Button*>(selectable) && !o.getComponent<Text>()) {
        // A button without a picture still looks like one.
        shape({r.x, r.y - 5 * s, r.width, r.height}, {0, 0, 0, 0.22f}, r.height * 0.5f, 14 * s);
        shape(r, look(kAccent), std::min(r.height * 0.5f, 28 * s));
    }

    if (auto* slider = o.getComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
        float nv = clamp01(slider->normalizedValue());
        float th = std::max(8 * s, r.height * 0.26f);
        float knob = std::max(th * 2.2f, r.height * 0.9f);
        // The track is inset by half a knob on each side, so the knob stays inside the rectangle
        // at both ends. At width 400 and knob 54 the track is 346 long, and the value 0.5 puts the
        // knob's centre at 27 + 173 = 200.
        Rect track{r.x + knob * 0.5f, r.center().y - th * 0.5f, std::max(0.0f, r.width - knob), th};
        shape(track, look({0.78f, 0.82f, 0.88f, 0.85f}), th * 0.5f);
        shape({track.x, track.y, track.width * nv + th * 0.5f, th}, look(kAccent), th * 0.5f);
        Vec2 kc{track.x + track.width * nv, r.center().y};
        Rect kr{kc.x - knob * 0.5f, kc.y - knob * 0.5f, knob, knob};
        shape({kr.x, kr.y - 3 * s, kr.width, kr.height}, {0, 0, 0, 0.25f}, knob * 0.5f, 8 * s);
        shape(kr, look(Color::white()), knob * 0.5f);
        shape(scaled(kr, kc, 0.42f), look(kAccent), knob * 0.25f);
    }

    if (auto* toggle = o.getComponent<Toggle>(); toggle && toggle->isActiveAndEnabled()) {
        float box = std::min(r.width, r.height) * 0.8f;
        // A wide toggle keeps its box at the left, a squarer one in the middle. At 300 by 60 the
        // box is 48 and sits 6 from the left edge.
        float bx = r.width > r.height * 1.5f ? r.x + (r.height - box) * 0.5f : r.center().x - box * 0.5f;
        Rect br{bx, r.center().y - box * 0.5f, box, box};
        float rad = box * 0.22f;
        if (toggle->isOn()) {
            shape(br, look(kAccent), rad);
            text("\u2713", br, box * 0.8f, look(Color::white()), TextAlign::Center, true, false);
        } else {
            shape(br, look({0.62f, 0.66f, 0.72f, 1}), rad);
            shape(scaled(br, br.center(), 0.86f), look(Color::white()), rad * 0.8f);
        }
    }

    if (auto* field = o.getComponent<InputField>(); field && field->isActiveAndEnabled()) {
        if (!image) {
            // The border is a full-size shape with a smaller white one on top, and it takes the
            // accent colour while the field has focus.
            shape(r, field->focused() ? kAccent : Color{0.7f, 0.74f, 0.8f, 1}, 14 * s);
            shape({r.x + 2 * s, r.y + 2 * s, r.width - 4 * s, r.height - 4 * s}, look(Color::white()),
                  12 * s);
        }
        float pad = 18 * s;
        float px = std::min(r.height * 0.5f, 40 * s);
        Rect tr{r.x + pad, r.y, r.width - 2 * pad, r.height};
        bool empty = field->text().empty();
        std::string shown = empty ? field->placeholder : field->text();
        // Long entries show their end, where the caret is.
        float k = px / FontAtlas::kBakeSize;
        while (!empty && shown.size() > 1 && font_.loaded() &&
               font_.measure(shown, false) * k > tr.width - 6 * s) {
            // Removes one whole code point from the front, so a multi-byte character is never cut
            // in half. A placeholder is left at full length.
            size_t i = 0;
            nextCodepoint(shown, i);
            shown.erase(0, i);
        }
        Color tc = empty ? Color{0.55f, 0.58f, 0.63f, 1} : Color{0.12f, 0.14f, 0.18f, 1};
        text(shown, tr, px, look(tc), TextAlign::Left, false, false);
        // The caret shows for the first half of each 1.06 period. now_ is unscaled time, so it
        // keeps blinking when game time is slowed or stopped.
        if (field->focused() && std::fmod(now_, 1.06) < 0.53) {
            float cx = tr.x + (empty || !font_.loaded() ? 0 : font_.measure(shown, false) * k) + 2 * s;
            shape({cx, r.center().y - px * 0.55f, 3 * s, px * 1.1f}, kAccent, 1.5f * s);
        }
    }

    if (auto* label = o.getComponent<Text>(); label && label->isActiveAndEnabled()) {
        // Labels keep their own colour when pressed and only turn more transparent when disabled,
        // so they stay readable on a greyed control.
        Color c = st.disabled ? withAlpha(label->color, 0.6f) : label->color;
        text(label->text, r, label->fontSize * s, c, label->alignment, label->bold, true);
    }

    if (auto* burst = o.getComponent<ParticleImage>();
        burst && burst->isActiveAndEnabled() && burst->isPlaying()) {
        // Progress runs from 0 to 1, and the lower limit on the duration avoids a division by
        // zero.
        float p = clamp01(static_cast<float>((now_ - burst->startedAt()) / std::max(0.01f, burst->duration)));
        // Fast at first, then slowing down: at half the time the particles have covered 0.75 of
        // their way.
        float ease = 1 - (1 - p) * (1 - p);
        float reach = std::max(r.width, r.height) * 0.9f + 120 * s;
        for (int i = 0; i < burst->particles; ++i) {
            // The seed depends on the particle and the play count and not on time, so a particle
            // flies steadily through one burst and differently in the next.
            auto seed = static_cast<uint32_t>(i * 7919 + burst->playCount() * 104729);
            float ang = hash(seed) * 2 * kPi, dist = (0.35f + 0.65f * hash(seed + 1)) * reach * ease;
            float size = (12 + 16 * hash(seed + 2)) * s * (1 - 0.4f * p);
            // The last term pulls particles down with the square of the progress, up to 160 scaled
            // pixels at the end.
            Vec2 c{r.center().x + std::cos(ang) * dist,
                   r.center().y + std::sin(ang) * dist - 160 * s * p * p};
            Color col = withAlpha(burst->color, 1 - p * p);
            shape({c.x - size * 0.5f, c.y - size * 0.5f, size, size}, col, size * 0.5f);
            shape({c.x - size * 0.25f, c.y, size * 0.3f, size * 0.3f},
                  withAlpha(Color::white(), 0.7f * (1 - p)), size);
        }
    }
}

// Draws the whole interface into the bound framebuffer. Without interface objects it returns
// before touching any GL state; otherwise it leaves depth test, culling, blending and stencil test
// off.
void UIPass::draw(World& world, int width, int height, RenderStats& stats) {
    auto order = interfaceDrawOrder(world);
    if (order.empty()) return;
    // The font search runs once, even if it fails; without a font, text draws nothing and the
    // panels still appear.
    if (!fontTried_) {
        fontTried_ = true;
        if (auto faces = findInterfaceFont(world, SIDESTREET_FONT_DIR)) font_.load(*faces);
    }
    stats_ = &stats;
    screen_ = {static_cast<float>(width), static_cast<float>(height)};
    now_ = world.time().unscaledTime();
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(glGetUniformLocation(program_, "uScreen"), screen_.x, screen_.y);
    glUniform1i(glGetUniformLocation(program_, "uFont"), 0);
    glUniform1i(glGetUniformLocation(program_, "uSprite"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_.texture());
    // Forgets the last picture, as other drawing may have changed the texture unit since the
    // previous frame; the first picture is then bound anew.
    boundSprite_ = 0;
    glBindVertexArray(vao_);
    // glClear obeys the stencil write mask, so all bits are opened before clearing. The mask stack
    // is emptied as well, because its size must match the counts in the buffer.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    masks_.clear();
    stencilCompare_ = 3;
    for (auto* o : order) {
        enterMasks(*o);
        drawObject(world, *o, screen_);
    }
    // The last quads must go out while their masks are still open; the masks are then unwound.
    flush();
    while (!masks_.empty()) popMask();
    glDisable(GL_STENCIL_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace eng
