/*
 * Keeps textures as plain RGBA bytes in memory and materials as sets of named properties; nothing
 * here touches the GPU. The patterned textures come from one helper that asks a colour function
 * for each texel, while fromPixels takes over finished bytes. Materials look properties up by name
 * and fall back to a default when one was not set, with some names leading to the same value.
 * Textures and materials draw their ids from one shared counter.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {

namespace {
// Starts at 1, so 0 is never handed out by it. Being atomic, it gives different ids to objects
// created on different threads.
std::atomic<uint64_t> gNextId{1};

// Clamps first, then rounds to the nearest step: 0.5 gives 127.5 and becomes 128, and 1.2 becomes
// 255.
uint8_t byte(float v) {
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

// Calls colourAt at texel centres, so u and v stay strictly between 0 and 1: with a width of 4 the
// first u is 0.125. Rows are stored from the smallest v upwards, four bytes per texel.
std::shared_ptr<Texture> make(std::string name, int w, int h, auto&& colourAt) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = w;
    t->height = h;
    t->pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = colourAt((x + 0.5f) / w, (y + 0.5f) / h);
            uint8_t* p = &t->pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
        }
    return t;
}

Color mix(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
}  // namespace

Texture::Texture() : id_(gNextId++) {}

std::shared_ptr<Texture> Texture::solid(Color c) {
    return make("Solid", 1, 1, [c](float, float) { return c; });
}

// Splits u into count periods, each with a stripe across its middle half. With f = 0.5 the factor
// is clamped to 1, at f = 0.28 it is 0.03 * 16 = 0.48, and at 0.25 it is 0, which gives soft
// edges. Both ends of a period are background, so repeats join without a seam.
std::shared_ptr<Texture> Texture::stripes(Color bg, Color stripe, int count) {
    count = std::max(1, count);
    return make("Stripes", 64, 8, [=](float u, float) {
        float f = std::fmod(u * count, 1.0f);
        return mix(bg, stripe, clamp01((0.25f - std::fabs(f - 0.5f)) * 16.0f));
    });
}

// The chevron's tip is at u = 0.75, v = 0.5 and its arms run back to u = 0.25 at the top and
// bottom edges. The colour is full up to a distance of about 0.08 and fades out at 0.12.
std::shared_ptr<Texture> Texture::arrows(Color bg, Color arrow) {
    return make("Arrows", 64, 64, [=](float u, float v) {
        // A chevron: distance from the line u = 0.5 - |v - 0.5|.
        float d = std::fabs(u - (0.75f - std::fabs(v - 0.5f)));
        return mix(bg, arrow, clamp01((0.12f - d) * 24.0f));
    });
}

// Each cell is 8 texels wide, so 4 cells make a 32x32 texture. The parity of column plus row picks
// the colour. Only an even count keeps the alternation across the border when the texture repeats.
std::shared_ptr<Texture> Texture::checker(Color a, Color b, int cells) {
    cells = std::max(1, cells);
    return make("Checker", cells * 8, cells * 8, [=](float u, float v) {
        int cu = static_cast<int>(u * cells), cv = static_cast<int>(v * cells);
        return ((cu + cv) & 1) ? b : a;
    });
}

std::shared_ptr<Texture> Texture::windows(Color wall, Color glass, Color frame) {
    return make("Windows", 32, 32, [=](float u, float v) {
        bool inWindow = u > 0.2f && u < 0.8f && v > 0.3f && v < 0.85f;
        bool sill = u > 0.16f && u < 0.84f && v > 0.24f && v <= 0.3f;
        // The sill is tested first because it lies outside the pane and would otherwise be painted
        // as wall.
        if (sill) return frame;
        if (!inWindow) return wall;
        // A light reflection across the upper corner of the pane.
        float glint = clamp01(1.0f - std::fabs((u - 0.2f) - (0.85f - v) * 0.8f) * 8.0f) * 0.25f;
        return mix(glass, Color::white(), glint);
    });
}

// The distance is doubled so that it reaches 1 at the middle of each edge; the corners are fully
// clear. The smoothstep curve gives alpha 0.5 halfway out and eases off at both ends.
std::shared_ptr<Texture> Texture::softDot() {
    auto t = make("SoftDot", 32, 32, [](float u, float v) {
        float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
        float a = clamp01(1.0f - d);
        return Color{1, 1, 1, a * a * (3 - 2 * a)};
    });
    // Without repetition, filtering at one edge does not pick up texels from the opposite one.
    t->repeat = false;
    return t;
}

// The byte count must match exactly: 2x2 needs 16. Otherwise the result is still a texture with
// its name, not null, but it holds none of the given pixels or sizes.
std::shared_ptr<Texture> Texture::fromPixels(std::string name, int w, int h, std::vector<uint8_t> rgba) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    if (w > 0 && h > 0 && rgba.size() == static_cast<size_t>(w) * h * 4) {
        t->width = w;
        t->height = h;
        t->pixels = std::move(rgba);
    }
    return t;
}

Material::Material(std::string n, ShaderKind s) : name(std::move(n)), shader(s), id_(gNextId++) {
    colors_["_Color"] = Color::white();
    colors_["_EmissionColor"] = Color::black();
}

// Makes "_BaseColor" and "_Color" one entry, so a colour set under either name is read back under
// both.
std::string Material::colorKey(const std::string& property) {
    return property == "_BaseColor" ? std::string("_Color") : property;
}

void Material::setColor(const std::string& property, Color c) {
    colors_[colorKey(property)] = c;
}

Color Material::getColor(const std::string& property) const {
    auto it = colors_.find(colorKey(property));
    return it == colors_.end() ? Color::black() : it->second;
}

// "_MainTex" counts as present even when no texture is set.
bool Material::hasProperty(const std::string& p) const {
    if (p == "_MainTex") return true;
    return colors_.count(colorKey(p)) || floats_.count(p) || ints_.count(p) || matrices_.count(p);
}

// Both main texture names write the mainTexture member and not the map; getTexture mirrors this,
// so the two must change together.
void Material::setTexture(const std::string& p, TextureRef t) {
    if (p == "_MainTex" || p == "_BaseMap")
        mainTexture = std::move(t);
    else
        textures_[p] = std::move(t);
}
TextureRef Material::getTexture(const std::string& p) const {
    if (p == "_MainTex" || p == "_BaseMap") return mainTexture;
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : it->second;
}
// The name is ignored: one offset, and likewise one scale below, serves the whole material.
void Material::setTextureOffset(const std::string&, Vec2 o) {
    mainTextureOffset = o;
}
Vec2 Material::getTextureOffset(const std::string&) const {
    return mainTextureOffset;
}
void Material::setTextureScale(const std::string&, Vec2 s) {
    mainTextureScale = s;
}
Vec2 Material::getTextureScale(const std::string&) const {
    return mainTextureScale;
}

float Material::getFloat(const std::string& p, float fallback) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? fallback : it->second;
}

int Material::getInt(const std::string& p, int fallback) const {
    auto it = ints_.find(p);
    return it == ints_.end() ? fallback : it->second;
}

Mat4 Material::getMatrix(const std::string& p) const {
    auto it = matrices_.find(p);
    return it == matrices_.end() ? Mat4::identity() : it->second;
}

// An opaque blend mode still counts as transparent once the colour's alpha drops below 0.999; the
// small margin absorbs rounding near 1.
bool Material::isTransparent() const {
    return blend != BlendMode::Opaque || color().a < 0.999f;
}

std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>(*this);
    // The copy constructor also copies the id, so a fresh one is needed to tell the clone from its
    // source.
    m->id_ = gNextId++;
    return m;
}

}  // namespace eng
