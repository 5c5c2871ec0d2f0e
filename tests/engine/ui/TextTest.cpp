/*
 * Checks text from glyph lookup in the font up to the draw commands a label emits. Some tests ask
 * the font directly for glyph coverage, widths and layout; others set fields on a label, draw it
 * into a list and inspect the quads, colours, textures and materials left there. The fixture is
 * built anew for each test, so label settings carry over between the steps of one test but not to
 * the next. Within a test the order of those steps matters, because later expectations rely on
 * fields set earlier.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Content.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

struct TextDrawing : ::testing::Test {
    Scene scene;
    // The scene owns the component, so this stays a reference, and `scene` must be declared above
    // it because members are initialised in declaration order.
    Text& label = scene.CreateObject("Label").AddComponent<Text>();
    std::shared_ptr<Font> font = Font::Default();
    DrawList list;
    // A fatal failure in SetUp skips the test body, so the tests may use `font` without checking
    // it again.
    void SetUp() override { ASSERT_TRUE(font) << "the bundled font"; }
    /// Glyph quads drawn for `rect` at `pixelsPerUnit`.
    std::size_t Quads(const UiRect& rect, float pixelsPerUnit = 1.0f) {
        // Cleared first so that the count covers this one draw. The contents stay in the list
        // afterwards, and tests read them once the call has returned.
        list.Clear();
        label.Draw(list, rect, CanvasTransform{pixelsPerUnit}, 1.0f);
        // A quad is two triangles, hence six indices.
        return list.indices().size() / 6;
    }
};

TEST_F(TextDrawing, TheBundledFontDrawsLatinExtendedA) {
    // Nicknames of the shipped opponents carry letters such as these.
    for (char32_t c : {U'ł', U'Ł', U'ś', U'ő', U'ž', U'ı', U'ę', U'Ā', U'ſ'}) {
        EXPECT_TRUE(font->HasGlyph(c)) << static_cast<std::uint32_t>(c);
    }
    EXPECT_FALSE(font->HasGlyph(U'漢')) << "outside the rasterised ranges";
    // The uv rectangle tells which atlas cell a quad shows, so comparing it with that of the
    // question mark reveals a glyph that was merely substituted.
    const std::vector<GlyphQuad> ell = font->Layout("ł");
    const std::vector<GlyphQuad> question = font->Layout("?");
    ASSERT_EQ(ell.size(), 1u);
    EXPECT_NE(ell[0].uv, question[0].uv) << "not drawn as '?'";
}

TEST_F(TextDrawing, EveryShippedNicknameDrawsWithoutQuestionMarks) {
    const auto path = Content::Find("nicknames.txt");
    ASSERT_TRUE(path.has_value());
    std::ifstream in(*path);
    std::string name;
    int checked = 0;
    // Laid out with the same default level as the names below, so that both uv rectangles refer to
    // the same atlas and can be compared.
    const auto question = font->Layout("?")[0].uv;
    while (std::getline(in, name)) {
        for (const GlyphQuad& q : font->Layout(name)) EXPECT_NE(q.uv, question) << name;
        ++checked;
    }
    // Without this an empty or unreadable file would pass, since the loop would then check
    // nothing.
    EXPECT_GT(checked, 100);
}

TEST_F(TextDrawing, WrappingBreaksAtSpacesWithinTheWidth) {
    // Taken as a difference so that it is exactly what a space adds between two letters. Widths
    // from Measure are for a font size of 1.
    const float space = font->Measure("a b").x - font->Measure("ab").x;
    const float word = font->Measure("race").x;
    struct Row {
        const char* in;
        float width;
        const char* out;
    };
    // The extra 0.01 keeps rounding from breaking a line that just fits. The third row shows that
    // existing line breaks are kept, and the last that a width of zero still places one character
    // on a line instead of looping or dropping text.
    for (const Row& r : {Row{"race race race", word * 2 + space + 0.01f, "race race\nrace"},
                         Row{"race race race", word + 0.01f, "race\nrace\nrace"},
                         Row{"race\nrace race", 100.0f, "race\nrace race"},
                         Row{"racerace", word + 0.01f, "race\nrace"},  // a word too long is broken inside
                         Row{"race", 0.0f, "r\na\nc\ne"}}) {
        EXPECT_EQ(font->Wrap(r.in, r.width), r.out) << r.in << " in " << r.width;
    }
    label.text = "Finish the race to earn coins";
    label.fontSize = 50.0f;
    label.wrap = true;
    const UiRect narrow{{0, 0}, {300, 400}};
    const std::string lines = label.Lines(narrow);
    EXPECT_NE(lines.find('\n'), std::string::npos);
    // Scaled by the font size, the measured width is in canvas units and comparable with the
    // 300-unit box.
    EXPECT_LE(font->Measure(lines).x * 50.0f, 300.0f);
}

TEST_F(TextDrawing, BestFitShrinksToTheBoxAndNeverGrows) {
    label.text = "RACE WON";
    label.fontSize = 200.0f;
    label.bestFit = true;
    label.minFontSize = 10.0f;
    const UiRect box{{0, 0}, {400, 300}};
    const float fitted = label.FittedSize(box);
    EXPECT_LT(fitted, 200.0f);
    EXPECT_LE(font->Measure(label.text).x * fitted, 400.0f + 1e-3f);
    // With the check above, this pins the fitted width between 392 and 400 units, so a result up
    // to 2% short of the exact fit is accepted.
    EXPECT_GT(font->Measure(label.text).x * fitted, 400.0f * 0.98f) << "as large as fits";
    label.fontSize = 20.0f;
    EXPECT_FLOAT_EQ(label.FittedSize(box), 20.0f) << "a text that fits keeps its size";
    label.fontSize = 200.0f;
    label.minFontSize = 150.0f;
    EXPECT_FLOAT_EQ(label.FittedSize(box), 150.0f) << "not below the minimum, even if it spills";
    label.minFontSize = 10.0f;
    label.wrap = true;
    label.text = "FINISH THE RACE";
    const float wrapped = label.FittedSize(box);
    // The right side is the largest size at which the text fits the 400-unit width on one line. A
    // larger result means the height of the box was used for further lines.
    EXPECT_GT(wrapped, 400.0f / font->Measure("FINISH THE RACE").x) << "on two lines it stays larger than on one";
}

TEST_F(TextDrawing, OutlineAndShadowAreCopiesDrawnUnderTheText) {
    label.text = "GO";
    const UiRect box{{0, 0}, {400, 200}};
    // Two letters give two quads, so the counts below are two times the number of copies: the
    // shadow makes 4, eight outline copies add 16, sixteen add 32.
    EXPECT_EQ(Quads(box), 2u);
    label.shadowColor = {0, 0, 0, 0.5f};
    EXPECT_EQ(Quads(box), 4u);
    label.outlineWidth = 2.0f;
    EXPECT_EQ(Quads(box), 4u + 16u) << "8 copies for a thin outline";
    label.outlineWidth = 3.0f;
    EXPECT_EQ(Quads(box), 4u + 32u) << "16 once it is more than 2.5 pixels wide";
    EXPECT_EQ(list.vertices().back().color, label.color) << "the text itself last, on top";
    EXPECT_EQ(list.vertices().front().color, glm::vec4(0, 0, 0, 0.5f)) << "the shadow first";
    label.outlineWidth = 2.0f;
    // Large on screen, the distance field grows the glyphs into their outline in one pass.
    EXPECT_EQ(Quads(box, 2.0f), 6u) << "shadow, outline, text";
    // Three layers but two commands: the first carries the lowered threshold of the grown outline,
    // the second the threshold of the text itself.
    ASSERT_EQ(list.commands().size(), 2u);
    const float grown = list.commands()[0].material->GetFloat("_DistanceField");
    const float own = list.commands()[1].material->GetFloat("_DistanceField");
    EXPECT_NEAR(own, 0.5f, 0.01f);
    // 2 canvas units of a 48-unit size on the 48-texel field: 2 texels, the field falling 128 / 6 steps a texel.
    EXPECT_NEAR(own - grown, 2.0f * 128.0f / 6.0f / 255.0f, 1.0f / 255.0f);
}

TEST_F(TextDrawing, LargeTextOnScreenTakesTheDistanceField) {
    ASSERT_GE(font->levelCount(), 2);
    label.text = "A";
    label.fontSize = 40.0f;
    const UiRect box{{0, 0}, {400, 400}};
    // Called for the list it fills; the count is not needed here.
    Quads(box);
    ASSERT_FALSE(list.commands().empty());
    EXPECT_EQ(list.commands()[0].texture, font->atlas(0).get());
    EXPECT_EQ(list.commands()[0].material, nullptr);
    label.fontSize = 90.0f;
    Quads(box);
    EXPECT_EQ(list.commands()[0].texture, font->atlas(1).get());
    EXPECT_TRUE(font->distanceField(1));
    ASSERT_NE(list.commands()[0].material, nullptr) << "drawn through the distance-field threshold";
    EXPECT_NEAR(list.commands()[0].material->GetFloat("_DistanceField"), 0.5f, 0.01f);
    label.fontSize = 40.0f;
    // 40 units at 2 pixels a unit are 80 pixels, enough for level 1, while the same label at 40
    // pixels used level 0 above.
    Quads(box, 2.0f);
    EXPECT_EQ(list.commands()[0].texture, font->atlas(1).get()) << "the size on screen decides";
}

TEST_F(TextDrawing, TheDistanceFieldIsHalfWayOnTheGlyphEdge) {
    // A size this large selects a distance-field level. The assertion comes first because
    // everything below reads alpha as a distance.
    const int field = font->LevelFor(1000.0f);
    ASSERT_TRUE(font->distanceField(field));
    const std::vector<GlyphQuad> bar = font->Layout("l", TextAlign::Left, field);  // one upright stroke
    ASSERT_EQ(bar.size(), 1u);
    const ImageRgba& atlas = font->atlas(field)->image();
    // Alpha along the middle row of the quad, left to right: out, rising through 128 at the stroke's edge, in.
    const glm::vec4 uv = bar[0].uv;
    // The uv rectangle measures y upwards while image rows count from the top, hence the `1 -`
    // around the mean of its two y values.
    const int row = static_cast<int>((1.0f - (uv.y + uv.w) * 0.5f) * static_cast<float>(atlas.height));
    const int x0 = static_cast<int>(uv.x * static_cast<float>(atlas.width));
    const int x1 = static_cast<int>(uv.z * static_cast<float>(atlas.width));
    auto alpha = [&](int x) { return atlas.pixels[(static_cast<std::size_t>(row) * atlas.width + x) * 4 + 3]; };
    EXPECT_LT(alpha(x0), 16) << "the spread's outer texel is far outside";
    EXPECT_LT(alpha(x1 - 1), 16);
    EXPECT_GT(alpha((x0 + x1) / 2), 200) << "the middle of the stroke is well inside";
    int crossings = 0;
    // Counts neighbouring texels that lie on different sides of 128: once entering the stroke and
    // once leaving it. A stray texel would add two more.
    for (int x = x0; x + 1 < x1; ++x) crossings += (alpha(x) < 128) != (alpha(x + 1) < 128);
    EXPECT_EQ(crossings, 2) << "one edge each side, no speckle";
    // The expected slope is 128 / 6, about 21.3 steps; 30 leaves room for rounding but rejects the
    // jump of a hard-edged bitmap.
    for (int x = x0; x + 1 < x1; ++x) EXPECT_LE(std::abs(alpha(x + 1) - alpha(x)), 30) << "about 21 a texel, smoothly";
}

}  // namespace
}  // namespace engine::ui
