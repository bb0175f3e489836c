/*
 * Turns two TrueType faces into one single-channel distance-field texture plus a table of glyph
 * quads and advances. findInterfaceFont supplies the raw bytes, which FontAtlas::load checks,
 * rasterises with stb_truetype and uploads to OpenGL. After that, glyph and measure are plain
 * lookups in the table, in pixels at the bake size, so a caller scales the results to its text
 * size. Loading and destroying the atlas both call GL and need a current context.
 */
#include "engine/platform/font.h"

#include <cstdio>
#include <vector>

#include "engine/core/asset_reader.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/controls.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace eng {

namespace {
constexpr int kAtlas = 1024;
constexpr int kPadding = 5;
constexpr const char* kFaceFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// The info keeps a pointer into `bytes` rather than a copy, so the bytes must outlive every use of
// it.
bool initFont(stbtt_fontinfo& info, const files::Bytes& bytes) {
    if (bytes.size() < 12) return false;
    // Index 0 picks the first face if the data is a font collection; a negative offset means the
    // data was not recognised.
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    return offset >= 0 && stbtt_InitFont(&info, bytes.data(), offset) != 0;
}

}  // namespace

std::optional<FontFaces> findInterfaceFont(const World& world, const std::string& systemFolder) {
    FontFaces shipped;
    auto regular = world.assetReader().read(std::string("fonts/") + kFaceFiles[0]);
    auto bold = world.assetReader().read(std::string("fonts/") + kFaceFiles[1]);
    // Both faces must come from the same source: if one is absent here, the pair is read again
    // from the system folder, so regular and bold match.
    if (regular && bold) {
        Log::info("Interface font: DejaVu Sans from the game's assets (fonts/)");
        return FontFaces{std::move(*regular), std::move(*bold), "assets"};
    }
    // Worked out before the reads below overwrite `regular`. When both faces are absent, it names
    // the regular one.
    const char* lacking = regular ? kFaceFiles[1] : kFaceFiles[0];
    regular = files::readFile(systemFolder + "/" + kFaceFiles[0]);
    bold = files::readFile(systemFolder + "/" + kFaceFiles[1]);
    if (regular && bold) {
        Log::warning(std::string("Interface font: the game's assets lack fonts/") + lacking +
                     "; using the system's DejaVu Sans in " + systemFolder);
        return FontFaces{std::move(*regular), std::move(*bold), systemFolder};
    }
    Log::warning(std::string("Interface font: neither the game's assets (fonts/") + lacking + ") nor " +
                 systemFolder + " have DejaVu Sans; text is not drawn");
    return std::nullopt;
}

std::vector<uint32_t> codepointsMissingFrom(const files::Bytes& ttf, const std::vector<uint32_t>& wanted) {
    stbtt_fontinfo info;
    if (!initFont(info, ttf)) return wanted;
    std::vector<uint32_t> missing;
    // Glyph index 0 is the font's "missing glyph" entry, so it marks a character the face has no
    // shape for.
    for (uint32_t cp : wanted)
        if (stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) missing.push_back(cp);
    return missing;
}

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool FontAtlas::load(const FontFaces& faces) {
    std::vector<uint8_t> atlas(static_cast<size_t>(kAtlas) * kAtlas, 0);
    // The pen fills the atlas in rows from the top, and rowH is the tallest glyph in the current
    // row. Both faces share the pen, so bold continues where regular stopped.
    int penX = 1, penY = 1, rowH = 0;
    for (int face = 0; face < 2; ++face) {
        const files::Bytes& bytes = face == 0 ? faces.regular : faces.bold;
        stbtt_fontinfo info;
        if (!initFont(info, bytes)) {
            Log::warning(std::string("Interface font: ") + kFaceFiles[face] + " from " + faces.from +
                         " is not a font; text is not drawn");
            return false;
        }
        if (auto lacking = codepointsMissingFrom(bytes, interfaceCodepoints()); !lacking.empty()) {
            char first[16];
            std::snprintf(first, sizeof first, "U+%04X", lacking.front());
            Log::warning("Interface font: " + std::string(kFaceFiles[face]) + " from " + faces.from +
                         " lacks " + std::to_string(lacking.size()) +
                         " of the interface's characters (first " + first + "); they show as empty boxes");
        }
        float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
        // Line metrics come from the regular face alone, so mixed regular and bold text shares one
        // baseline and line height.
        if (face == 0) {
            int asc = 0, desc = 0, gap = 0;
            stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
            ascent_ = asc * scale;
            // The descent is negative in font units, so subtracting it adds the depth below the
            // baseline.
            lineHeight_ = (asc - desc + gap) * scale;
        }
        for (uint32_t cp : interfaceCodepoints()) {
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &adv, &lsb);
            Glyph g{0, 0, 0, 0, 0, 0, 0, 0, adv * scale};
            int w = 0, h = 0, xo = 0, yo = 0;
            // The outline sits at value 180, the same level as kEdge, and values fall by 180 / 5 =
            // 36 per pixel outwards, reaching 0 exactly at the padding's edge.
            unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(cp), kPadding, 180,
                                                       180.0f / kPadding, &w, &h, &xo, &yo);
            // A character with no outline, such as a space, yields no bitmap; it is still stored
            // below with an empty quad so that its advance counts.
            if (sdf) {
                // One spare pixel follows each glyph so linear filtering does not pick up its
                // neighbour. With w = 40, a pen at 983 still fits (1024), while 984 starts a new
                // row.
                if (penX + w + 1 > kAtlas) {
                    penX = 1;
                    penY += rowH + 1;
                    rowH = 0;
                }
                if (penY + h + 1 <= kAtlas) {
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            atlas[static_cast<size_t>(penY + y) * kAtlas + penX + x] = sdf[y * w + x];
                    g.x0 = static_cast<float>(xo);
                    g.x1 = static_cast<float>(xo + w);
                    // stb measures yo downwards from the baseline to the bitmap's top, hence the
                    // sign flip: yo = -30 with h = 35 gives y1 = 30 and y0 = -5.
                    g.y1 = static_cast<float>(-yo);
                    g.y0 = static_cast<float>(-yo - h);
                    // Atlas rows are uploaded top row first, so v grows downward here.
                    g.u0 = static_cast<float>(penX) / kAtlas;
                    g.u1 = static_cast<float>(penX + w) / kAtlas;
                    g.v1 = static_cast<float>(penY) / kAtlas;
                    g.v0 = static_cast<float>(penY + h) / kAtlas;
                    penX += w + 1;
                    rowH = std::max(rowH, h);
                }
                stbtt_FreeSDF(sdf, nullptr);
            }
            // The face goes in the upper 32 bits and the code point in the lower, so bold 'A' is
            // 0x100000041.
            glyphs_[(static_cast<uint64_t>(face) << 32) | cp] = g;
        }
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlas, kAtlas, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
    // Restores GL's default, as this setting is context-wide and affects later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

const FontAtlas::Glyph* FontAtlas::glyph(uint32_t cp, bool bold) const {
    auto it = glyphs_.find((static_cast<uint64_t>(bold ? 1 : 0) << 32) | cp);
    // An unbaked character falls back to '?' in the same face; the result is null only if that is
    // absent too.
    if (it == glyphs_.end()) it = glyphs_.find((static_cast<uint64_t>(bold ? 1 : 0) << 32) | '?');
    return it == glyphs_.end() ? nullptr : &it->second;
}

float FontAtlas::measure(const std::string& s, bool bold) const {
    float w = 0;
    // The loop has no increment because nextCodepoint moves `i` past the bytes it reads. Advances
    // are summed without kerning.
    for (size_t i = 0; i < s.size();)
        if (auto* g = glyph(nextCodepoint(s, i), bold)) w += g->advance;
    return w;
}

}  // namespace eng
