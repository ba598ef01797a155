/*
 * Checks the text code in the order a string passes through it: UTF-8 bytes become code points, a
 * layout places them as glyphs in a box, a cache keeps layouts between frames, and atlases and
 * their pages hold the glyph images. Layout tests share one font loaded for the whole suite and
 * mostly read the result back by grouping glyphs on their baselines. Tests of the atlas cache load
 * a font of their own, because the cache takes it over. Cached results are compared with freshly
 * made ones or by pointer, so sharing is tested as well as content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "runtime/text/font.h"
#include "runtime/text/font_cache.h"
#include "runtime/text/glyph_pages.h"
#include "runtime/text/text_layout.h"
#include "runtime/text/text_layout_cache.h"
#include "runtime/text/utf8.h"

namespace Engine::Runtime {
namespace {

class RuntimeText : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        // The suite owns the font through a raw static pointer from here on, so TearDownTestSuite
        // has to delete it. Tests only get it as a const reference from F().
        font_ = Font::Load(kDefaultFontPath, error).release();
        ASSERT_NE(font_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    static const Font& F() { return *font_; }

    // Collects the glyphs within 0.01 of the baseline in the order the layout lists them. Nothing
    // is sorted by x, so a layout that emitted glyphs out of reading order would fail the string
    // comparisons.
    static std::u32string Line(const TextLayout& layout, float baseline) {
        std::u32string text;
        for (const PlacedGlyph& g : layout.glyphs) {
            if (std::fabs(g.y - baseline) < 0.01f)
                text.push_back(g.codepoint);
        }
        return text;
    }
    // Lists each distinct y once, in order of first appearance, so lines[0] is the line laid out
    // first. The comparison is exact: glyphs of one line must carry the very same float, or they
    // would count as several lines.
    static std::vector<float> Baselines(const TextLayout& layout) {
        std::vector<float> lines;
        for (const PlacedGlyph& g : layout.glyphs) {
            if (std::find(lines.begin(), lines.end(), g.y) == lines.end())
                lines.push_back(g.y);
        }
        return lines;
    }

    static Font* font_;
};

Font* RuntimeText::font_ = nullptr;

TEST(RuntimeUtf8, DecodesAndReplacesBadBytes) {
    // C4 B0 carries the bits 00100 and 110000, which join to 0x130.
    EXPECT_EQ(DecodeUtf8("A\xC4\xB0\xC5\x9F"), U"A\u0130\u015F");  // AİŞ
    EXPECT_EQ(DecodeUtf8("\xE2\x98\x85"), U"\u2605");              // ★
    // The literal is split because a hex escape takes every hex digit after it: written in one
    // piece, the b would become part of the \xFF escape.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              U"a\uFFFDb");
    EXPECT_EQ(DecodeUtf8("\xC4"), U"\uFFFD");            // cut short
    // Decoded loosely these two bytes would give 0x2F, a slash. Each byte gets a replacement
    // character of its own instead.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong
}

TEST_F(RuntimeText, ACachedLayoutFollowsEveryChangeOfTextBoxAndStyle) {
    TextLayoutCache cache(F());
    TextStyle style;
    style.pixelSize = 20;
    TextStyle centred = style;
    centred.horizontal = TextAlignH::Center;
    // The second row repeats the first to hit the cache; the next three change only the text, only
    // the width and only the style. The last row returns to the first key after four frames
    // without it, when its entry should be gone and must be laid out anew. Styles are held by
    // reference, so both must outlive the table.
    const struct {
        const char* text;
        float width;
        const TextStyle& style;
    } frames[] = {{"02:09", 200, style}, {"02:09", 200, style},   {"02:08", 200, style},
                  {"02:08", 120, style}, {"02:08", 120, centred}, {"Fuel & repair", 60, style},
                  {"02:09", 200, style}};
    for (const auto& f : frames) {
        // Each row has to be a frame of its own. Without this the five different keys would all
        // belong to one frame, and the size check at the end would lose its meaning.
        cache.NextFrame();
        const TextLayout& cached = cache.Layout(f.text, f.width, 40, f.style);
        const TextLayout fresh = LayoutText(F(), f.text, f.width, 40, f.style);
        ASSERT_EQ(cached.glyphs.size(), fresh.glyphs.size()) << f.text;
        for (size_t i = 0; i < fresh.glyphs.size(); ++i) {
            EXPECT_EQ(cached.glyphs[i].codepoint, fresh.glyphs[i].codepoint);
            EXPECT_FLOAT_EQ(cached.glyphs[i].x, fresh.glyphs[i].x) << f.text;
            EXPECT_FLOAT_EQ(cached.glyphs[i].y, fresh.glyphs[i].y) << f.text;
        }
        EXPECT_FLOAT_EQ(cached.pixelSize, fresh.pixelSize);
    }
    // Only what the last two frames drew is kept.
    EXPECT_LE(cache.Size(), 2u);
}

TEST_F(RuntimeText, MissingFontIsAClearError) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST_F(RuntimeText, LineBreaksAndWrappingKeepEveryWord) {
    TextStyle style;
    style.pixelSize = 20;
    // A height of 0 sets no limit: three or more lines still count as fitting below, at the full
    // 20 pixels.
    const TextLayout layout =
        LayoutText(F(), "Level 3\nPark inside the bay to finish", 150, 0, style);
    const auto lines = Baselines(layout);
    // The newline forces one break, and the second sentence must wrap at least once at 150 pixels.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Line(layout, lines[0]), U"Level3");  // spaces are not drawn
    std::u32string all;
    for (float b : lines)
        all += Line(layout, b);
    EXPECT_EQ(all, U"Level3Parkinsidethebaytofinish");
    for (const PlacedGlyph& g : layout.glyphs)
        EXPECT_LE(g.x, 150);
    EXPECT_TRUE(layout.fits);
    EXPECT_FLOAT_EQ(layout.pixelSize, 20);
}

TEST_F(RuntimeText, AlignmentPlacesLinesInTheBox) {
    TextStyle style;
    style.pixelSize = 24;
    style.wrap = false;
    // Captures style by reference, so the last alignment asked for stays set afterwards. That is
    // why it is put back to Left before the vertical check.
    auto firstX = [&](TextAlignH h) {
        style.horizontal = h;
        return LayoutText(F(), "00:58", 300, 40, style).glyphs.front().x;
    };
    const float left = firstX(TextAlignH::Left);
    const float centre = firstX(TextAlignH::Center);
    const float right = firstX(TextAlignH::Right);
    EXPECT_NEAR(left, 0, 0.01f);
    // With text of width w, centring moves it by (300 - w) / 2 and right alignment by twice that,
    // so both steps exceed 50 as long as w is under 200.
    EXPECT_GT(centre, left + 50);
    EXPECT_GT(right, centre + 50);
    style.horizontal = TextAlignH::Left;
    style.vertical = TextAlignV::Bottom;
    const TextLayout bottom = LayoutText(F(), "Hg", 300, 100, style);
    // Glyph y is the baseline and grows downwards, so baseline plus descent is the bottom of the
    // line and must meet the box's bottom at 100.
    EXPECT_NEAR(bottom.glyphs.front().y + F().Descent(bottom.pixelSize), 100, 0.5f);
}

TEST_F(RuntimeText, TooLongTextShrinksInsteadOfBeingCut) {
    TextStyle style;
    style.pixelSize = 40;
    style.wrap = false;
    const TextLayout layout = LayoutText(F(), "Not enough coins", 200, 50, style);
    EXPECT_LT(layout.pixelSize, 40);
    // Shrinking stops at half the requested size by default, here 20 of 40.
    EXPECT_GE(layout.pixelSize, 20);
    EXPECT_TRUE(layout.fits);
    EXPECT_LE(layout.width, 200.5f);
    // Far too long even at half size: kept whole and centred over the box, not clipped.
    const TextLayout spill =
        LayoutText(F(), "An extremely long message that can never fit", 100, 30, style);
    EXPECT_FALSE(spill.fits);
    EXPECT_FLOAT_EQ(spill.pixelSize, 20);
    EXPECT_LT(spill.glyphs.front().x, 0);
    // The message has 37 letters without its spaces, so none was dropped.
    EXPECT_EQ(spill.glyphs.size(), 37u);
}

TEST_F(RuntimeText, AWordWiderThanTheBoxBreaksBetweenLetters) {
    TextStyle style;
    style.pixelSize = 20;
    // Forbids shrinking, which leaves breaking inside the word as the only way to stay within 80
    // pixels.
    style.minimumScale = 1;
    const TextLayout layout = LayoutText(F(), "Supercalifragilistic", 80, 0, style);
    EXPECT_GE(Baselines(layout).size(), 2u);
    EXPECT_EQ(layout.glyphs.size(), 20u);
}

TEST_F(RuntimeText, AtlasesHoldTheGlyphsTheGameUses) {
    std::string error;
    FontCache cache(Font::Load(kDefaultFontPath, error));
    const GlyphAtlas* atlas = cache.Atlas(24);
    ASSERT_NE(atlas, nullptr);
    for (char32_t c : std::u32string(U"Az09$:.,İıŞşĞğÇçÖöÜü€★…—")) {
        const AtlasGlyph* g = atlas->Find(c);
        ASSERT_NE(g, nullptr);
        // A glyph that is present but has no width in the atlas would draw nothing, so finding it
        // is not enough.
        EXPECT_GT(g->u1, g->u0) << static_cast<int>(c);
    }
    EXPECT_EQ(cache.Atlas(24.3f), atlas);  // nearby sizes share an atlas
    EXPECT_EQ(FontCache::AtlasSizeFor(101), 104);
}

// A new text size is drawn with the nearest atlas while its own is baked aside, and the same
// atlas comes back once it is ready; with nothing baked yet there is nothing near to use.
TEST_F(RuntimeText, ASizeWithoutAnAtlasBorrowsTheNearestWhileItsOwnIsBaked) {
    std::string error;
    FontCache cache(Font::Load(kDefaultFontPath, error));
    // The cache is still empty, so this call has to deliver the size itself and not a substitute.
    const GlyphAtlas* first = cache.AtlasSoon(20);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pixelSize, 20);
    ASSERT_NE(cache.Atlas(28), nullptr);

    const GlyphAtlas* meanwhile = cache.AtlasSoon(60);
    ASSERT_NE(meanwhile, nullptr);
    const GlyphAtlas* own = cache.Atlas(60);  // waits for the bake under way
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->pixelSize, 60);
    // The borrowed atlas must stay valid after the new one arrives. It is 28 because that is
    // nearer to 60 than 20 is.
    EXPECT_EQ(meanwhile->pixelSize, 28);
    EXPECT_EQ(cache.AtlasSoon(60), own);
    // Between 20 and 28 the larger wins a tie.
    const GlyphAtlas* between = cache.AtlasSoon(24);
    // 24 is 4 away from both baked sizes, which makes it a true tie.
    ASSERT_NE(between, nullptr);
    EXPECT_EQ(between->pixelSize, 28);
}

// Every size of the interface's texts shares one page, each atlas in a layer of its own at the
// layer's corner; only an atlas larger than the shared side gets a page of its own.
TEST_F(RuntimeText, AtlasesOfEverySizeShareAPageInLayersOfTheirOwn) {
    std::string error;
    FontCache cache(Font::Load(kDefaultFontPath, error));
    const GlyphAtlas* small = cache.Atlas(12);
    const GlyphAtlas* middle = cache.Atlas(20);
    const GlyphAtlas* large = cache.Atlas(40);
    const GlyphAtlas* countdown = cache.Atlas(100);
    ASSERT_TRUE(small && middle && large && countdown);
    EXPECT_LT(small->width, middle->width);
    EXPECT_LT(middle->width, large->width);
    for (const GlyphAtlas* atlas : {small, middle, large})
        EXPECT_EQ(atlas->place.page, GlyphPages::kSharedSide) << atlas->pixelSize;
    EXPECT_NE(small->place.layer, middle->place.layer);
    EXPECT_NE(middle->place.layer, large->place.layer);
    EXPECT_NE(small->place.layer, large->place.layer);
    EXPECT_GT(countdown->width, GlyphPages::kSharedSide);
    // A page is identified by its side length, so an oversized atlas has a page named after its
    // own width and sits alone in layer 0.
    EXPECT_EQ(countdown->place.page, countdown->width);
    EXPECT_EQ(countdown->place.layer, 0);

    const auto& shared = cache.Pages().Layers(GlyphPages::kSharedSide);
    for (const GlyphAtlas* atlas : {small, middle, large})
        EXPECT_EQ(shared[static_cast<size_t>(atlas->place.layer)].atlas, atlas);
}

// A freed layer goes to the next atlas, told apart from the one before by its serial even when
// it lies where the old one did.
TEST(RuntimeGlyphPages, AFreedLayerIsTakenAgainUnderANewSerial) {
    GlyphAtlas a, b, c;
    for (GlyphAtlas* atlas : {&a, &b, &c})
        atlas->width = atlas->height = 256;
    GlyphPages pages;
    const GlyphPlace first = pages.Place(a);
    const GlyphPlace second = pages.Place(b);
    EXPECT_EQ(first.layer, 0);
    EXPECT_EQ(second.layer, 1);
    // Copied as a value, because the layer's record is overwritten when it is taken again.
    const uint64_t serialBefore = pages.Layers(first.page)[0].serial;
    pages.Free(first);
    // The freed layer stays in the list as an empty slot, so the other atlas keeps its index 1.
    EXPECT_EQ(pages.Layers(first.page)[0].atlas, nullptr);
    // The same atlas returns to the same layer, so pointer and position both match the earlier
    // state and only the serial shows that the content must be uploaded again.
    const GlyphPlace again = pages.Place(a);
    EXPECT_EQ(again.layer, 0);
    EXPECT_NE(pages.Layers(first.page)[0].serial, serialBefore);
    EXPECT_EQ(pages.Place(c).layer, 2);
    // Asking for a page that was never made gives an empty list.
    EXPECT_TRUE(pages.Layers(4096).empty());
}

}  // namespace
}  // namespace Engine::Runtime
