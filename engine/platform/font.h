#pragma once
// The interface font: DejaVu Sans (regular and bold) baked once into a signed-distance atlas,
// so text stays crisp at every size the interface scales to.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/platform/gl.h"

namespace eng {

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
    // Logs once and returns false when the font files are missing; text is then not drawn.
    bool load(const std::string& folder);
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
