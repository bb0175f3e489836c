#pragma once
// The interface font: DejaVu Sans (regular and bold) baked once into a signed-distance atlas,
// so text stays crisp at every size the interface scales to. The game ships the faces in its
// assets ("fonts/"); the system's copy stands in when they are missing.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/files.h"
#include "engine/platform/gl.h"

namespace eng {

class World;

// The two faces of the interface font as read, and where they came from.
struct FontFaces {
    files::Bytes regular, bold;
    std::string from;
};
// The shipped faces (assets "fonts/DejaVuSans.ttf" and "fonts/DejaVuSans-Bold.ttf"), else the
// ones in `systemFolder`; logs which it took and why. Nullopt (logged) when neither is there.
std::optional<FontFaces> findInterfaceFont(const World& world, const std::string& systemFolder);
// The code points of `wanted` that the TrueType face does not draw (all of them when the bytes
// are not a font): a glyph it lacks would come out as an empty box.
std::vector<uint32_t> codepointsMissingFrom(const files::Bytes& ttf, const std::vector<uint32_t>& wanted);

class FontAtlas {
  public:
    struct Glyph {
        float x0, y0, x1, y1;  // quad relative to the pen on the baseline, y up, atlas pixels
        float u0, v0, u1, v1;
        float advance;
    };
    static constexpr float kBakeSize = 40.0f;  // pixel height the atlas is baked at
    static constexpr float kEdge = 180.0f / 255.0f;

    ~FontAtlas();
    // Bakes the atlas from the two faces; logs and returns false when they are not fonts (text
    // is then not drawn).
    bool load(const FontFaces& faces);
    bool loaded() const { return texture_ != 0; }
    GLuint texture() const { return texture_; }
    const Glyph* glyph(uint32_t codepoint, bool bold) const;
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    // Width in atlas pixels of one line of UTF-8 text.
    float measure(const std::string& utf8, bool bold) const;

  private:
    std::unordered_map<uint64_t, Glyph> glyphs_;
    GLuint texture_ = 0;
    float ascent_ = 0, lineHeight_ = 0;
};

// Decodes the next code point of UTF-8 text (invalid bytes read as '?'); in engine/ui.
uint32_t nextCodepoint(const std::string& s, size_t& i);

}  // namespace eng
