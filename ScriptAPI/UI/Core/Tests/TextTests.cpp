// UI texts: defaults and load repair, the property rules and what they mark
// dirty, the generation settings, pixels per unit, the alignment reference
// point, layout sizes, the font-rebuilt refresh and the bad inputs (no font,
// a destroyed font, sizes 0 and beyond the cap, missing glyphs, surrogates).
#include <cmath>
#include <memory>
#include "Runtime/Fonts/FontGlyphTexture.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/TextRendering/FontTextureRebuilt.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/FontUpdateTracker.h"
#include "ScriptAPI/UI/Core/Testing/TextTestFont.h"
#include "ScriptAPI/UI/Core/Tests/CoreTestClasses.h"
#include "ScriptAPI/UI/Core/Testing/TextureDeviceScope.h"
#include "ScriptAPI/UI/Core/Text.h"
#include "ScriptAPI/UI/Core/UICoreClasses.h"

namespace UITesting
{
namespace
{
namespace S = DivivUvozev;
using S::UI::Text;
using S::Vector2;

// Answers the last list the recorder got, or an empty one if it got none, so a caller need not
// tell the two cases apart.
std::vector<S::UIVertex> TextVerts(GraphicRecorder& recorder)
{
    return recorder.vertexLists.empty() ? std::vector<S::UIVertex>() : recorder.vertexLists.back();
}
} // namespace

// Each test starts with one 200 by 50 text under a canvas and a dynamic font that is not yet
// assigned, because several tests check the behaviour without a font. What a test does is observed
// through Draw, which gives the vertices handed over, and Listen, which logs the dirty callbacks.
class TextTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        textures = std::make_unique<TextureDeviceScope>();
        font = std::make_unique<TextTestFont>();
        root = NewRectObject("Canvas");
        canvas = root->AddComponent<S::Canvas>();
        text = AddText("Label", root);
    }
    void TearDown() override
    {
        // The texts go first, while their font and its texture still exist, because being disabled
        // takes them off the font's tracking list. The texture device goes last.
        S::Object::DestroyImmediate(root);
        font.reset();
        UITest::TearDown();
        textures.reset();
    }
    // The parent may be null, which gives a text outside any canvas. Such a text is not destroyed
    // with root, so the test has to do it.
    Ref<Text> AddText(const char* name, const Ref<S::GameObject>& parent)
    {
        Ref<S::GameObject> object = NewRectObject(name, parent);
        Ref<Text> made = object->AddComponent<Text>();
        As<S::RectTransform>(object->transform())->set_sizeDelta({200, 50});
        return made;
    }
    Ref<S::RectTransform> Rect(const Ref<Text>& t) { return As<S::RectTransform>(t->transform()); }
    // Rebuilds the text and answers what its graphic handed over.
    std::vector<S::UIVertex> Draw(const Ref<Text>& t)
    {
        Ref<GraphicRecorder> recorder = t->gameObject()->GetComponent<GraphicRecorder>();
        // The recorder is added on the first draw, so texts that are never drawn do without one.
        if (recorder == nullptr)
            recorder = t->gameObject()->AddComponent<GraphicRecorder>();
        recorder->vertexLists.clear();
        // Without this an unchanged text would hand nothing over and the answer would be empty.
        t->SetVerticesDirty();
        S::Canvas::ForceUpdateCanvases();
        return TextVerts(*recorder);
    }
    // The log gets one letter per callback in the order they come, \"v\" for vertices and \"l\"
    // for layout, so one string comparison checks which were called, how often and in what order.
    // Changes made before this call are not in it.
    Ref<DirtyLog> Listen(const Ref<Text>& t)
    {
        Ref<DirtyLog> log = MakeRef<DirtyLog>();
        t->RegisterDirtyVerticesCallback(S::Events::RuvovAction::New<&DirtyLog::Vertices>(log));
        t->RegisterDirtyLayoutCallback(S::Events::RuvovAction::New<&DirtyLog::Layout>(log));
        return log;
    }

    std::unique_ptr<TextureDeviceScope> textures;
    std::unique_ptr<TextTestFont> font;
    Ref<S::GameObject> root;
    Ref<S::Canvas> canvas;
    Ref<Text> text;
};

// These values are also the starting point of the setter test below, whose unchanged cases set
// exactly these.
TEST_F(TextTest, ANewTextHasTheDefaultFontDataAndAnEmptyString)
{
    EXPECT_EQ(text->fontSize(), 14);
    EXPECT_EQ(text->fontStyle(), S::FontStyle::Normal);
    EXPECT_FALSE(text->resizeTextForBestFit());
    EXPECT_EQ(text->resizeTextMinSize(), 10);
    EXPECT_EQ(text->resizeTextMaxSize(), 40);
    EXPECT_EQ(text->alignment(), S::TextAnchor::UpperLeft);
    EXPECT_TRUE(text->supportRichText());
    EXPECT_EQ(text->horizontalOverflow(), S::HorizontalWrapMode::Wrap);
    EXPECT_EQ(text->verticalOverflow(), S::VerticalWrapMode::Truncate);
    EXPECT_EQ(text->lineSpacing(), 1.0f);
    // A new text holds an empty string and not null, so callers can ask for its length at once.
    ASSERT_TRUE(text->text().Get());
    EXPECT_EQ(text->text()->Length(), 0);
    EXPECT_TRUE(text->font() == nullptr);
    EXPECT_EQ(text->minWidth(), 0);
    EXPECT_EQ(text->flexibleWidth(), -1);
    EXPECT_EQ(text->flexibleHeight(), -1);
    EXPECT_EQ(text->layoutPriority(), 0);
}

// Sizes are kept within 0 to 300. The cases go past both ends, with 500 and 301 cut to 300 and -3
// and -1 raised to 0, and also check that 0 and 300 themselves pass unchanged.
TEST_F(TextTest, LoadingFontDataClampsTheThreeSizes)
{
    struct Case
    {
        int32_t size, min, max, wantSize, wantMin, wantMax;
    } cases[] = {{500, -3, 40, 300, 0, 40}, {14, 10, 301, 14, 10, 300}, {-1, 0, 300, 0, 0, 300}};
    for (const Case& c : cases)
    {
        Ref<S::UI::FontData> data = S::UI::FontData::defaultFontData();
        // The fields are written directly, as loading does, so no setter has a chance to limit
        // them before OnAfterDeserialize.
        data->m_FontSize = c.size;
        data->m_MinSize = c.min;
        data->m_MaxSize = c.max;
        data->OnAfterDeserialize();
        EXPECT_EQ(data->fontSize(), c.wantSize);
        EXPECT_EQ(data->minSize(), c.wantMin);
        EXPECT_EQ(data->maxSize(), c.wantMax);
    }
}

TEST_F(TextTest, SettingTextToNullStoresTheEmptyStringAndMarksOnlyVertices)
{
    text->set_text(Str("abc"));
    Ref<DirtyLog> log = Listen(text);
    text->set_text(nullptr);
    ASSERT_TRUE(text->text().Get());
    EXPECT_EQ(text->text()->Length(), 0);
    // Emptying the text marks the vertices but not the layout.
    EXPECT_EQ(log->log, "v");
    // The text is already empty, so neither null nor another empty string counts as a change.
    text->set_text(nullptr);
    text->set_text(Str(""));
    EXPECT_EQ(log->log, "v");
    text->set_text(Str("abc"));
    // The log is not cleared, so the first \"v\" is still there and this change added \"vl\".
    EXPECT_EQ(log->log, "vvl");
    // This is a new string object with the same characters: the contents are compared, not the
    // references.
    text->set_text(Str("abc"));
    EXPECT_EQ(log->log, "vvl");
}

// Setting the current value must stay silent, or every redundant assignment would rebuild the text
// and its layout. A real change calls vertices first and layout second.
TEST_F(TextTest, EachSetterMarksVerticesThenLayoutOnlyOnAChange)
{
    Ref<DirtyLog> log = Listen(text);
    struct Case
    {
        const char* name;
        // The text is shared by all cases and keeps each change, so a case may touch only its own
        // property, and its unchanged value has to be the default.
        std::function<void(Text&)> same, changed;
    } cases[] = {
        {"fontSize", [](Text& t) { t.set_fontSize(14); }, [](Text& t) { t.set_fontSize(20); }},
        {"fontStyle", [](Text& t) { t.set_fontStyle(S::FontStyle::Normal); }, [](Text& t) { t.set_fontStyle(S::FontStyle::Bold); }},
        {"bestFit", [](Text& t) { t.set_resizeTextForBestFit(false); }, [](Text& t) { t.set_resizeTextForBestFit(true); }},
        {"minSize", [](Text& t) { t.set_resizeTextMinSize(10); }, [](Text& t) { t.set_resizeTextMinSize(12); }},
        {"maxSize", [](Text& t) { t.set_resizeTextMaxSize(40); }, [](Text& t) { t.set_resizeTextMaxSize(41); }},
        {"alignment", [](Text& t) { t.set_alignment(S::TextAnchor::UpperLeft); },
         [](Text& t) { t.set_alignment(S::TextAnchor::LowerRight); }},
        {"richText", [](Text& t) { t.set_supportRichText(true); }, [](Text& t) { t.set_supportRichText(false); }},
        {"horizontal", [](Text& t) { t.set_horizontalOverflow(S::HorizontalWrapMode::Wrap); },
         [](Text& t) { t.set_horizontalOverflow(S::HorizontalWrapMode::Overflow); }},
        {"vertical", [](Text& t) { t.set_verticalOverflow(S::VerticalWrapMode::Truncate); },
         [](Text& t) { t.set_verticalOverflow(S::VerticalWrapMode::Overflow); }},
        {"lineSpacing", [](Text& t) { t.set_lineSpacing(1); }, [](Text& t) { t.set_lineSpacing(1.5f); }},
    };
    for (const Case& c : cases)
    {
        // Clearing here keeps the callbacks of the previous case out of this one.
        log->log.clear();
        c.same(*text);
        EXPECT_EQ(log->log, "") << c.name;
        c.changed(*text);
        EXPECT_EQ(log->log, "vl") << c.name;
    }
}

// The same text is asked twice, with a dynamic and with a bitmap font. Only the font differs, so
// the three sizes dropping to 0 the second time come from the kind of font.
TEST_F(TextTest, SizesAndBestFitLimitsReachTheGeneratorOnlyForDynamicFonts)
{
    text->set_fontSize(22);
    text->set_resizeTextMinSize(8);
    text->set_resizeTextMaxSize(30);
    text->set_resizeTextForBestFit(true);
    text->set_alignment(S::TextAnchor::MiddleRight);
    text->set_color({1, 0, 0, 1});
    Rect(text)->set_pivot({0.25f, 0.75f});

    text->set_font(font->Script());
    // The extents are passed straight through. They differ from the text's own rect of 200 by 50,
    // so a mix-up of the two would show.
    S::TextGenerationSettings dynamic = text->GetGenerationSettings({30, 40});
    EXPECT_EQ(dynamic.fontSize, 22);
    EXPECT_EQ(dynamic.resizeTextMinSize, 8);
    EXPECT_EQ(dynamic.resizeTextMaxSize, 30);
    EXPECT_TRUE(dynamic.resizeTextForBestFit);
    EXPECT_EQ(dynamic.textAnchor, S::TextAnchor::MiddleRight);
    EXPECT_EQ(dynamic.generationExtents.x, 30);
    EXPECT_EQ(dynamic.generationExtents.y, 40);
    EXPECT_EQ(dynamic.pivot.x, 0.25f);
    EXPECT_EQ(dynamic.pivot.y, 0.75f);
    EXPECT_EQ(dynamic.color.r, 1);
    EXPECT_EQ(dynamic.color.g, 0);
    EXPECT_FALSE(dynamic.updateBounds);
    EXPECT_FALSE(dynamic.generateOutOfBounds);
    EXPECT_EQ(dynamic.scaleFactor, 1);

    std::unique_ptr<TextTestFont> bitmap = TextTestFont::Bitmap(32);
    text->set_font(bitmap->Script());
    S::TextGenerationSettings fixed = text->GetGenerationSettings({30, 40});
    EXPECT_EQ(fixed.fontSize, 0);
    EXPECT_EQ(fixed.resizeTextMinSize, 0);
    EXPECT_EQ(fixed.resizeTextMaxSize, 0);
    EXPECT_TRUE(fixed.resizeTextForBestFit); // passed as set; the generator drops it
    // The bitmap font is local and goes at the end of this test, while the text lives until
    // TearDown, so the font is taken off first.
    text->set_font(nullptr);
}

// Without a font or with a dynamic one the answer is the canvas scale. A bitmap font cannot be
// rendered at another size, so there it is the font's native size divided by the wanted size.
TEST_F(TextTest, PixelsPerUnitFollowsTheCanvasOrTheBitmapFontsNativeSize)
{
    EXPECT_EQ(text->pixelsPerUnit(), 1); // no font: the canvas scale
    canvas->set_scaleFactor(2.5f);
    EXPECT_EQ(text->pixelsPerUnit(), 2.5f);
    text->set_font(font->Script());
    EXPECT_EQ(text->pixelsPerUnit(), 2.5f);

    std::unique_ptr<TextTestFont> bitmap = TextTestFont::Bitmap(32);
    text->set_font(bitmap->Script());
    text->set_fontSize(16);
    // The result is 32 / 16 = 2, and the canvas scale of 2.5 plays no part.
    EXPECT_EQ(text->pixelsPerUnit(), 2);
    // A font size of 0 would mean dividing by zero, so the answer falls back to 1.
    text->set_fontSize(0);
    EXPECT_EQ(text->pixelsPerUnit(), 1);
    // A native size of 0 would give 0 pixels per unit, and vertices are divided by that number, so
    // this also falls back to 1.
    std::unique_ptr<TextTestFont> sizeless = TextTestFont::Bitmap(0);
    text->set_font(sizeless->Script());
    text->set_fontSize(16);
    EXPECT_EQ(text->pixelsPerUnit(), 1);
    text->set_font(nullptr);

    // With no canvas above there is no scale to take. The object is not under root, so it is
    // destroyed here.
    Ref<Text> loose = AddText("Loose", nullptr);
    EXPECT_EQ(loose->pixelsPerUnit(), 1);
    S::Object::DestroyImmediate(loose->gameObject());
}

TEST_F(TextTest, VerticesAreTheGeneratorsDividedByPixelsPerUnit)
{
    text->set_font(font->Script());
    text->set_text(Str("Hello"));
    const std::vector<S::UIVertex> plain = Draw(text);
    // Every character takes a quad of four vertices, and the end of the text takes one more: 6 * 4
    // = 24.
    ASSERT_EQ(plain.size(), 24u); // five glyphs and the end of the text
    canvas->set_scaleFactor(2);
    const std::vector<S::UIVertex> scaled = Draw(text);
    ASSERT_EQ(scaled.size(), plain.size());
    // The vertices the generator made for the last draw, still in pixels at scale 2 and thus twice
    // as large as in rect units.
    S::TextGenerator::VertexList& generated = *text->cachedTextGenerator()->verts();
    for (size_t i = 0; i < scaled.size(); ++i)
    {
        EXPECT_FLOAT_EQ(scaled[i].position.x, generated[int(i)].position.x / 2) << i;
        EXPECT_FLOAT_EQ(scaled[i].position.y, generated[int(i)].position.y / 2) << i;
        // Glyphs made at twice the size are not exact doubles of the small ones, hence the
        // tolerance of a whole unit.
        EXPECT_NEAR(scaled[i].position.x, plain[i].position.x, 1.0f) << i; // the same place in rect units
    }
    // If all generated positions were 0, every comparison above would pass as well. The first
    // corners of two neighbouring glyphs have to lie apart.
    EXPECT_GT(std::abs(generated[4].position.x - generated[0].position.x), 0);
}

// The pixel-snapped reference point: the right edge with a right pivot, the
// bottom edge with a bottom pivot, else left and top. The rect runs from 0
// to 20.4 across and 0 to 10.3 up, so each edge snaps by its own amount.
TEST_F(TextTest, TheRoundingOffsetComesFromTheAlignmentsReferencePoint)
{
    // The tests' engine may not have a screen manager yet, and the overlay canvas takes its size
    // from the screen.
    if (GetScreenManagerPtr() == nullptr)
        InitScreenManager();
    GetScreenManager().SetScreenSize(100, 100);
    canvas->set_renderMode(S::RenderMode::ScreenSpaceOverlay);
    // Points are only snapped to pixels on a pixel-perfect canvas. The flag is set on the native
    // canvas behind the script one.
    ScriptingObjectToChecked<UI::Canvas>(canvas.Get()).SetPixelPerfect(true);
    // Gives the canvas its rect for the new screen size before any point is measured against it.
    UI::GetCanvasManager()->UpdateCanvasRectTransforms();
    text->set_font(font->Script());
    text->set_text(Str("ab"));
    text->set_verticalOverflow(S::VerticalWrapMode::Overflow);
    text->set_horizontalOverflow(S::HorizontalWrapMode::Overflow);
    // With the pivot in the lower left corner the rect starts at 0, 0 in its own space, so the
    // corners can be written as plain numbers.
    Rect(text)->set_pivot({0, 0});
    Rect(text)->set_sizeDelta({20.4f, 10.3f});
    // How far a point moves when it is snapped, which is the offset the text should add to its
    // vertices.
    auto offsetAt = [&](float x, float y) { return text->PixelAdjustPoint({x, y}) - Vector2(x, y); };
    const Vector2 lowerLeft = offsetAt(0, 0), upperLeft = offsetAt(0, 10.3f), upperRight = offsetAt(20.4f, 10.3f),
                  lowerRight = offsetAt(20.4f, 0);
    // If two edges moved by the same amount, a text using the wrong corner would still pass. These
    // two checks make sure that the corners can be told apart.
    ASSERT_GT(std::abs(upperRight.x - upperLeft.x), 0.05f) << "the edges must snap differently " << upperLeft.x << " "
                                                            << upperLeft.y << " " << upperRight.x << " " << lowerLeft.y;
    ASSERT_GT(std::abs(upperLeft.y - lowerLeft.y), 0.05f) << "the edges must snap differently";
    // Only a right alignment uses the right edge and only a lower one the bottom edge. Centre
    // therefore goes with left, and middle goes with the top.
    struct Case
    {
        S::TextAnchor anchor;
        Vector2 offset;
    } cases[] = {{S::TextAnchor::UpperLeft, upperLeft},     {S::TextAnchor::UpperCenter, upperLeft},
                 {S::TextAnchor::UpperRight, upperRight},   {S::TextAnchor::MiddleCenter, upperLeft},
                 {S::TextAnchor::MiddleRight, upperRight},  {S::TextAnchor::LowerLeft, lowerLeft},
                 {S::TextAnchor::LowerCenter, lowerLeft},   {S::TextAnchor::LowerRight, lowerRight}};
    for (const Case& c : cases)
    {
        text->set_alignment(c.anchor);
        const std::vector<S::UIVertex> verts = Draw(text);
        ASSERT_FALSE(verts.empty());
        S::TextGenerator::VertexList& generated = *text->cachedTextGenerator()->verts();
        for (size_t i = 0; i < verts.size(); ++i)
        {
            // The whole text is shifted by one offset, so every vertex is off by the same amount.
            // The scale is 1 here, so generated and drawn positions compare without dividing.
            EXPECT_NEAR(verts[i].position.x - generated[int(i)].position.x, c.offset.x, 1e-4f) << int(c.anchor);
            EXPECT_NEAR(verts[i].position.y - generated[int(i)].position.y, c.offset.y, 1e-4f) << int(c.anchor);
        }
    }
}

// The anchors run row by row from the top, each row from left to right. Number 5, for example, is
// the third of the middle row and gives 1, 0.5. A value outside the nine gives 0, 0.
TEST_F(TextTest, AnchorPivotsFollowTheTable)
{
    const Vector2 expected[] = {{0, 1}, {0.5f, 1}, {1, 1}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}};
    for (int i = 0; i < 9; ++i)
    {
        const Vector2 pivot = Text::GetTextAnchorPivot(S::TextAnchor(i));
        EXPECT_EQ(pivot.x, expected[i].x) << i;
        EXPECT_EQ(pivot.y, expected[i].y) << i;
    }
    EXPECT_EQ(Text::GetTextAnchorPivot(S::TextAnchor(42)).x, 0);
    EXPECT_EQ(Text::GetTextAnchorPivot(S::TextAnchor(42)).y, 0);
}

TEST_F(TextTest, PreferredSizesComeFromTheLayoutGeneratorInRectUnits)
{
    text->set_font(font->Script());
    text->set_text(Str("Wide words here"));
    const float width = text->preferredWidth();
    const float height = text->preferredHeight();
    // Loose lower limits only, since the exact numbers depend on the font.
    EXPECT_GT(width, 50);
    EXPECT_GT(height, 10);
    // At twice the scale the text is measured in twice as many pixels and divided by 2 again, so
    // the size in rect units stays the same up to the rounding of the glyphs.
    canvas->set_scaleFactor(2);
    EXPECT_NEAR(text->preferredWidth(), width, 2.0f);
    EXPECT_NEAR(text->preferredHeight(), height, 2.0f);
    // The drawing generator was not touched by the measurements.
    EXPECT_FALSE(text->cachedTextGenerator()->m_HasGenerated);
}

// Covers the script side of a rebuild by calling the font's callback directly. Three texts share
// the font, so the test can destroy one and check that the others are still served.
TEST_F(TextTest, AFontTextureRebuildRefreshesLiveTextsAndDropsDestroyedOnes)
{
    Ref<Text> second = AddText("Second", root);
    Ref<Text> third = AddText("Third", root);
    text->set_font(font->Script());
    second->set_font(font->Script());
    third->set_font(font->Script());
    text->set_text(Str("one"));
    third->set_text(Str("three"));
    Draw(text);
    Draw(third);
    // This is the tracker's own list and not a copy, so the counts below follow what the tracker
    // does and the test can put an entry in.
    Ref<S::UI::FontUpdateTracker::TextList> listed = S::UI::FontUpdateTracker::TrackedTexts(font->Script());
    ASSERT_TRUE(listed.Get());
    ASSERT_EQ(listed->Count(), 3);

    S::Object::DestroyImmediate(second);  // its disable untracks it
    EXPECT_EQ(listed->Count(), 2);
    // A destroyed text still listed (as a font's list can hold one) leaves on the next rebuild.
    listed->Insert(0, second);
    Ref<DirtyLog> log = Listen(third);
    S::Font::InvokeTextureRebuilt_Internal(font->Script());
    EXPECT_EQ(listed->Count(), 2);
    EXPECT_FALSE(listed->Contains(second));
    // Glyphs can have moved within the rebuilt texture, so texture coordinates generated earlier
    // no longer fit and the generator has to start again.
    EXPECT_FALSE(third->cachedTextGenerator()->m_HasGenerated);
    // The order is the reverse of what a property setter gives, which is \"vl\".
    EXPECT_EQ(log->log, "lv"); // all dirty: layout, vertices, material
    EXPECT_EQ(Draw(third).size(), 24u);
}

// The player's hook, reached by the glyph cache itself: a text of the font
// drawn before the rebuild is marked dirty and generates again.
TEST_F(TextTest, ANativeGlyphTextureRebuildRefreshesTheTextsOfThatFont)
{
    // The second font has its own texture and its own text, to show that a rebuild reaches only
    // the texts of the font concerned.
    std::unique_ptr<TextTestFont> other = std::make_unique<TextTestFont>();
    Ref<Text> bystander = AddText("Bystander", root);
    text->set_font(font->Script());
    bystander->set_font(other->Script());
    text->set_text(Str("one"));
    bystander->set_text(Str("two"));
    Draw(text);
    Draw(bystander);
    // Both texts have to be generated beforehand, or the check for a dropped generation below
    // would pass without any rebuild.
    ASSERT_TRUE(text->cachedTextGenerator()->m_HasGenerated);
    Ref<DirtyLog> log = Listen(text);
    Ref<DirtyLog> bystanderLog = Listen(bystander);

    // Set after both draws, so only the rebuild forced below can reach the hook.
    GetEngineHooks().fontTextureRebuilt = &OnFontTextureRebuilt;
    std::u16string many;
    // Gives the 58 characters from A to z, including the six signs between the two alphabets.
    for (char16_t c = u'A'; c <= u'z'; ++c)
        many += c;
    // Glyphs this large overflow the font's texture, which is rebuilt.
    font->Native()->CacheFontForText(reinterpret_cast<const std::uint16_t*>(many.data()), int(many.size()), 120, 0, {});
    // The hook is global to the engine, so it is cleared before later tests can reach it.
    GetEngineHooks().fontTextureRebuilt = nullptr;

    EXPECT_EQ(log->log, "lv");
    EXPECT_FALSE(text->cachedTextGenerator()->m_HasGenerated);
    // The text of the other font gets no callback and keeps its generated vertices.
    EXPECT_EQ(bystanderLog->log, "");
    EXPECT_TRUE(bystander->cachedTextGenerator()->m_HasGenerated);
    EXPECT_FALSE(Draw(text).empty());
}

// The player resets the statics at every start: the tracked fonts are
// forgotten, their callback taken off, and a text tracked after is hooked
// again, once.
TEST_F(TextTest, AStaticsResetForgetsTheTrackedFontsAndTheNextTrackingHooksTheFontOnce)
{
    text->set_font(font->Script());
    text->set_text(Str("one"));
    Draw(text);
    ASSERT_TRUE(S::UI::FontUpdateTracker::TrackedTexts(font->Script()).Get());
    // The text is alive and keeps its font across the reset; only the tracker's records and the
    // callback on the font go.
    S::UI::ResetUICoreStatics();
    EXPECT_FALSE(S::UI::FontUpdateTracker::TrackedTexts(font->Script()).Get());
    EXPECT_FALSE(font->Script()->textureRebuildCallback().Get());
    // The text is tracked by hand because setting the font it already has would not be a change.
    S::UI::FontUpdateTracker::TrackText(text);
    ASSERT_TRUE(S::UI::FontUpdateTracker::TrackedTexts(font->Script()).Get());
    ASSERT_TRUE(font->Script()->textureRebuildCallback().Get());
    // If the reset had left the old callback on the font, there would now be two, and every
    // rebuild would refresh each text twice.
    EXPECT_EQ(font->Script()->textureRebuildCallback()->GetInvocationList().size(), 1u);
    Ref<DirtyLog> log = Listen(text);
    S::Font::InvokeTextureRebuilt_Internal(font->Script());
    // A working refresh shows that the new callback leads to the new list.
    EXPECT_EQ(log->log, "lv");
}

// Setting a font already tracks the text, so the two calls that follow are repeats and must change
// neither the list nor the callback.
TEST_F(TextTest, ATextIsTrackedOnceAndAFontGetsOneCallback)
{
    std::unique_ptr<TextTestFont> other = std::make_unique<TextTestFont>();
    text->set_font(font->Script());
    S::UI::FontUpdateTracker::TrackText(text);
    S::UI::FontUpdateTracker::TrackText(text);
    EXPECT_EQ(S::UI::FontUpdateTracker::TrackedTexts(font->Script())->Count(), 1);
    ASSERT_TRUE(font->Script()->textureRebuildCallback().Get());
    EXPECT_EQ(font->Script()->textureRebuildCallback()->GetInvocationList().size(), 1u);

    // Changing the font moves the text from one list to the other.
    text->set_font(other->Script());
    EXPECT_EQ(S::UI::FontUpdateTracker::TrackedTexts(font->Script())->Count(), 0); // the entry stays
    EXPECT_EQ(S::UI::FontUpdateTracker::TrackedTexts(other->Script())->Count(), 1);
    Ref<Text> more = AddText("More", root);
    more->set_font(other->Script());
    // The second text of a font joins the existing list without adding another callback.
    EXPECT_EQ(other->Script()->textureRebuildCallback()->GetInvocationList().size(), 1u);
    EXPECT_EQ(S::UI::FontUpdateTracker::TrackedTexts(other->Script())->Count(), 2);

    // The second font ends with this test, so both texts let go of it first.
    text->set_font(nullptr);
    more->set_font(nullptr);
}

TEST_F(TextTest, WithoutAFontNothingIsDrawnAndLayoutStillAnswers)
{
    text->set_text(Str("unseen"));
    EXPECT_TRUE(Draw(text).empty());
    EXPECT_EQ(text->preferredWidth(), 0);
    // Raised answers the error the call raised, and an empty string means there was none.
    EXPECT_EQ(Raised([&] { text->mainTexture(); }), "");
}

TEST_F(TextTest, ADestroyedFontDrawsNothingAndNeverCrashes)
{
    text->set_font(font->Script());
    text->set_text(Str("gone"));
    // Four characters and the end of the text make 5 * 4 = 20 vertices, so the text did draw
    // before its font went.
    ASSERT_EQ(Draw(text).size(), 20u);
    // The text still refers to the font, but from here on the font compares equal to null and the
    // text has to behave as if it had none.
    font->Destroy();
    EXPECT_TRUE(text->font() == nullptr);
    EXPECT_TRUE(Draw(text).empty());
    // As without a font, this is the canvas scale, which is 1 here.
    EXPECT_EQ(text->pixelsPerUnit(), 1);
    EXPECT_EQ(Raised([&] { text->mainTexture(); }), "");
    // Changing the text marks it dirty again, so the rebuild is tried once more with the destroyed
    // font.
    text->set_text(Str("still gone"));
    EXPECT_TRUE(Draw(text).empty());
}

TEST_F(TextTest, OddSizesAndOddCharactersLayOutWithoutCrashing)
{
    text->set_font(font->Script());
    text->set_horizontalOverflow(S::HorizontalWrapMode::Overflow);
    text->set_verticalOverflow(S::VerticalWrapMode::Overflow);
    // Two halves of surrogate pairs, each without its partner. All four arrays end in 0, because
    // the string view made from the pointer below reads up to it.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, u'c', 0};
    // A proper pair, which stands for the single character U+1F600.
    const char16_t pair[] = {u'x', 0xD83D, 0xDE00, u'y', 0};
    const char16_t control[] = {u'a', 1, 7, 27, u'b', 0};
    // A Chinese character and one from the private use area, which the font need not have glyphs
    // for.
    const char16_t missing[] = {u'a', 0x4E2D, 0xE000, u'b', 0};
    // The sizes cover 0, the smallest, the default, the limit of 300 and a value well beyond it.
    for (const char16_t* s : {lone, pair, control, missing})
        for (int32_t size : {0, 1, 14, 300, 1000})
        {
            text->set_fontSize(size);
            text->set_text(System::String::New(std::u16string_view(s)));
            const std::vector<S::UIVertex> verts = Draw(text);
            // The number of vertices may differ with the size and the characters, even down to
            // none, so only their being finite is checked.
            for (const S::UIVertex& v : verts)
                EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << size;
        }
}
} // namespace UITesting
