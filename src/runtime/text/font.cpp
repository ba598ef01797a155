/*
 * Reads a TrueType file into memory, answers questions about its metrics and renders its glyphs
 * into square atlases. The metrics stay in the font's own units and are scaled on each call, so
 * one loaded font serves any pixel size. Load has to succeed before anything else can be asked,
 * and Bake turns a fixed set of character ranges into a bitmap together with a table of where each
 * glyph lies.
 */
#include "runtime/text/font.h"

#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <iterator>

namespace Engine::Runtime {
namespace {

// A run of consecutive code points: {32, 95} covers 32 to 126, and {160, 224} covers 160 to 383.
struct Range {
    char32_t first;
    int count;
};

// Basic Latin, Latin-1 and Latin Extended-A, dashes, quotes and ellipsis, the euro, arrows, the
// triangles used as play and back marks, stars and check marks.
constexpr std::array<Range, 9> kRanges{{{32, 95},
                                        {160, 224},
                                        {0x2013, 20},
                                        {0x20AC, 1},
                                        {0x2190, 4},
                                        {0x25B2, 15},
                                        {0x2605, 2},
                                        {0x2713, 2},
                                        {0xFFFD, 1}}};

}  // namespace

// The font info points into data instead of copying it, so the bytes must stay unchanged for as
// long as the font lives.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float Scale(float pixelSize) const { return stbtt_ScaleForPixelHeight(&info, pixelSize); }
};

// A character without a glyph here is drawn as the replacement character, U+FFFD. The result is
// null only when the atlas lacks that one too, so callers have to check it.
const AtlasGlyph* GlyphAtlas::Find(char32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    if (it != glyphs.end())
        return &it->second;
    it = glyphs.find(0xFFFD);
    return it == glyphs.end() ? nullptr : &it->second;
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the font " + path + " (install fonts-dejavu-core)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (impl->data.empty() || offset < 0 ||
        !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        error = path + " is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    std::unique_ptr<Font> font(new Font());
    font->impl_ = std::move(impl);
    return font;
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Font::~Font() = default;

float Font::Ascent(float pixelSize) const {
    return static_cast<float>(impl_->ascent) * impl_->Scale(pixelSize);
}

float Font::Descent(float pixelSize) const {
    // The file gives the descent as a negative number, below the baseline, so the sign is turned
    // to make the result positive.
    return -static_cast<float>(impl_->descent) * impl_->Scale(pixelSize);
}

float Font::LineHeight(float pixelSize) const {
    // Subtracting the negative descent adds it: an ascent of 1900, a descent of -500 and a gap of
    // 100 make 2500 units before scaling.
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) *
           impl_->Scale(pixelSize);
}

float Font::Advance(char32_t codepoint, float pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info,
                               HasGlyph(codepoint) ? static_cast<int>(codepoint) : 0xFFFD, &advance,
                               &bearing);
    return static_cast<float>(advance) * impl_->Scale(pixelSize);
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           impl_->Scale(pixelSize);
}

bool Font::HasGlyph(char32_t codepoint) const {
    // Glyph index 0 is the font format's mark for a missing character.
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

// Reads the font and changes nothing in it, which the font cache relies on when it bakes on
// another thread. The result is null when the glyphs do not fit even the largest side, 4096.
std::unique_ptr<GlyphAtlas> Font::Bake(int pixelSize) const {
    // Small sizes get horizontal oversampling so that their edges stay crisp when placed at
    // fractional positions.
    const unsigned oversample = pixelSize <= 40 ? 2 : 1;
    std::array<std::vector<stbtt_packedchar>, kRanges.size()> packed;
    std::array<stbtt_pack_range, kRanges.size()> ranges{};
    for (size_t i = 0; i < kRanges.size(); ++i) {
        // Sized before its address is taken below: the packer writes through that pointer, so
        // these vectors must not grow afterwards.
        packed[i].resize(static_cast<size_t>(kRanges[i].count));
        ranges[i].font_size = static_cast<float>(pixelSize);
        ranges[i].first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
        ranges[i].num_chars = kRanges[i].count;
        ranges[i].chardata_for_range = packed[i].data();
    }
    // A failed packing costs as much as one that fits: start at the side the glyphs' boxes
    // need, with room for what the packing wastes.
    double area = 0;
    const float scale = impl_->Scale(static_cast<float>(pixelSize));
    for (const Range& range : kRanges) {
        for (int k = 0; k < range.count; ++k) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(range.first) + k,
                                        scale * static_cast<float>(oversample), scale, &x0, &y0,
                                        &x1, &y1);
            // The extra columns and the extra row match what the packer adds to each box for its
            // padding of 1 and for the oversampling.
            area += static_cast<double>(x1 - x0 + oversample) * (y1 - y0 + 1);
        }
    }
    int first = 256;
    // Counts on about 70% of the square being filled. An area of 100000 is too much for 256, which
    // offers 45875, but fits 512, which offers 183500.
    while (first < 4096 && static_cast<double>(first) * first * 0.7 < area)
        first *= 2;
    for (int side = first; side <= 4096; side *= 2) {
        auto atlas = std::make_unique<GlyphAtlas>();
        atlas->pixelSize = pixelSize;
        atlas->width = side;
        atlas->height = side;
        atlas->pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, atlas->pixels.data(), side, side, 0, 1, nullptr))
            break;
        stbtt_PackSetOversampling(&context, oversample, 1);
        stbtt_PackSetSkipMissingCodepoints(&context, 1);
        const int ok = stbtt_PackFontRanges(&context, impl_->data.data(), 0, ranges.data(),
                                            static_cast<int>(ranges.size()));
        stbtt_PackEnd(&context);
        // The glyphs did not fit, so the next round tries twice the side with a fresh bitmap.
        if (!ok)
            continue;
        for (size_t r = 0; r < kRanges.size(); ++r) {
            for (int k = 0; k < kRanges[r].count; ++k) {
                const char32_t cp = kRanges[r].first + static_cast<char32_t>(k);
                if (!HasGlyph(cp))
                    continue;
                // Set to zero for each glyph because the call below moves x on by the advance; the
                // box then comes out relative to the pen. The last argument, 0, keeps its
                // fractional position instead of rounding it to whole pixels.
                float x = 0, y = 0;
                stbtt_aligned_quad q;
                stbtt_GetPackedQuad(packed[r].data(), side, side, k, &x, &y, &q, 0);
                atlas->glyphs[cp] = {q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1};
            }
        }
        return atlas;
    }
    return nullptr;
}

}  // namespace Engine::Runtime
