#pragma once
// Materials: a shader kind and named properties. Colours "_Color" and "_BaseColor" are both the
// main colour; "_EmissionColor" adds light of its own. The main texture ("_MainTex") has an
// offset and a scale. A float "_WorldUV" above 0 maps the main texture by world position in
// metres instead of the mesh's coordinates (walls: along the wall and up; tops stay plain), so
// one facade texture fits buildings of any size. Int, float and matrix properties ("_StencilComp",
// "_Rotation") are kept by name for the shaders that read them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/vecmath.h"

namespace eng {

// RGBA8 pixels, rows bottom to top. The platform layer re-uploads when the version changes.
class Texture {
  public:
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    bool repeat = true;  // wrap mode; false: clamp to the edge
    bool smooth = true;  // linear filtering

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    void markChanged() { ++version_; }
    // A RenderTexture: its pixels live on the GPU, drawn by a camera, never uploaded.
    bool isRenderTarget() const { return renderTarget_; }

    static std::shared_ptr<Texture> solid(Color c);
    // Light stripes across the u direction (road markings, a scrolling route line).
    static std::shared_ptr<Texture> stripes(Color background, Color stripe, int count = 4);
    // Chevrons pointing along +u, for a route line that shows the way.
    static std::shared_ptr<Texture> arrows(Color background, Color arrow);
    static std::shared_ptr<Texture> checker(Color a, Color b, int cells = 8);
    // One facade cell: wall around a window with a sill; tiles across a wall a cell per bay
    // and floor.
    static std::shared_ptr<Texture> windows(Color wall, Color glass, Color frame);
    // A round spot fading to transparent at its rim (smoke puffs, sparks, flames).
    static std::shared_ptr<Texture> softDot();
    static std::shared_ptr<Texture> fromPixels(std::string name, int w, int h, std::vector<uint8_t> rgba);

    Texture();

  protected:
    bool renderTarget_ = false;

  private:
    uint64_t id_;
    uint64_t version_ = 1;
};
using TextureRef = std::shared_ptr<Texture>;

enum class ShaderKind {
    Standard,  // lit by the directional light and ambient
    Unlit,     // colour and texture only
    Sky,       // gradient sky, turned by the "_Rotation" matrix
};

enum class BlendMode { Opaque, Transparent, Additive };

class Material {
  public:
    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Standard);

    std::string name;
    ShaderKind shader;
    BlendMode blend = BlendMode::Opaque;
    int renderQueue = 2000;  // higher draws later

    // ---- Colours
    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }
    void setColor(const std::string& property, Color c);
    Color getColor(const std::string& property) const;
    Color emission() const { return getColor("_EmissionColor"); }
    bool hasProperty(const std::string& property) const;

    // ---- Main texture
    TextureRef mainTexture;
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};
    void setTexture(const std::string& property, TextureRef t);
    TextureRef getTexture(const std::string& property) const;
    void setTextureOffset(const std::string& property, Vec2 offset);
    Vec2 getTextureOffset(const std::string& property) const;
    void setTextureScale(const std::string& property, Vec2 scale);
    Vec2 getTextureScale(const std::string& property) const;

    // ---- Numbers and matrices
    void setFloat(const std::string& property, float v) { floats_[property] = v; }
    float getFloat(const std::string& property, float fallback = 0) const;
    void setInt(const std::string& property, int v) { ints_[property] = v; }
    int getInt(const std::string& property, int fallback = 0) const;
    void setMatrix(const std::string& property, const Mat4& m) { matrices_[property] = m; }
    Mat4 getMatrix(const std::string& property) const;

    // Drawn with blending: a transparent blend mode or a main colour that is see-through.
    bool isTransparent() const;
    // A fresh copy (same properties, new identity), as a renderer's own instance.
    std::shared_ptr<Material> clone() const;
    uint64_t id() const { return id_; }

  private:
    static std::string colorKey(const std::string& property);
    uint64_t id_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, Mat4> matrices_;
    std::map<std::string, TextureRef> textures_;  // other than the main texture
};
using MaterialRef = std::shared_ptr<Material>;

}  // namespace eng
