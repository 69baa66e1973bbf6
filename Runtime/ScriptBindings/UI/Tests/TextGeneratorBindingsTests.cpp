// The script text generator over the engine layout: argument order, the
// cache, the released record, the list and array copies, with Liberation Sans.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/FrameCountScope.h"
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/UI/UIBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/TextRendering/TextGeneratorData.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/TextGenerator.h"
#include "ScriptAPI/UI/UIInternalCalls.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace
{
namespace S = DivivUvozev;

// Runs the call and returns the exception as "Class: message", for example
// "System.NullReferenceException: GetRef". An empty string means nothing was raised. C++
// exceptions of other types are not caught and fail the test.
std::string TextRaised(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        const Ref<System::Exception>& exception = e.GetException();
        // An exception can carry a null message string, so the pointer is tested before the
        // conversion to UTF-8.
        const std::string message = exception->Message().Get() ? exception->Message()->ToUTF8() : std::string();
        return exception->GetClass()->FullName() + ": " + message;
    }
    return {};
}

class TextGeneratorBindingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The function-local static runs this block once per process, since the tests share one
        // scripting runtime. The registration callback is set before the runtime starts, and the
        // script classes are registered after it.
        static bool started = [] {
            InstallUIBindings();
            SetInternalCallRegistration(&RegisterAllInternalCalls);
            InitializeScriptingRuntime();
            S::RegisterEngineImage();
            S::RegisterRenderingClasses();
            S::RegisterUIClasses();
            return true;
        }();
        (void)started;
        // The manager is produced anew for each test and given its assembly list before
        // AwakeFromLoad runs.
        auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        manager->GetAssemblyNames() = {"DivivUvozev.dll"};
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        // The font engine is restarted before the font is made, so a test does not depend on
        // glyphs left by the one before.
        FontFixture::RestartEngine({});
        m_Font = FontFixture::MakeDynamicLiberationFont(m_Texture);
        // The settings hold the script wrapper, while m_Font keeps the engine object that TearDown
        // destroys.
        m_Settings.font = ScriptingWrapperFor<S::Font>(m_Font);
        m_Settings.color = S::Color{1, 1, 1, 1};
        m_Settings.fontSize = 16;
        m_Settings.lineSpacing = 1;
        m_Settings.scaleFactor = 1;
        m_Settings.richText = true;
        m_Settings.horizontalOverflow = S::HorizontalWrapMode::Overflow;
        m_Settings.verticalOverflow = S::VerticalWrapMode::Overflow;
        m_Settings.updateBounds = true;
        m_Settings.generationExtents = S::Vector2{400, 400};
        m_Settings.pivot = S::Vector2{0, 1};
        // Capturing starts last, so messages logged during the setup above do not reach the tests'
        // console checks.
        m_Console = std::make_unique<LogCapture>();
    }
    void TearDown() override
    {
        m_Console.reset();
        // The settings drop their wrapper before the engine font behind it is destroyed.
        m_Settings.font = nullptr;
        DestroySingleObject(m_Font);
    }

    FrameCountScope m_Frame{1};
    // The font is built over this texture. As a member it outlives TearDown, where the font goes
    // away.
    MemoryGlyphTexture m_Texture;
    Font* m_Font = nullptr;
    S::TextGenerationSettings m_Settings;
    std::unique_ptr<LogCapture> m_Console;
};

TEST_F(TextGeneratorBindingsTest, LineSpacingReachesTheLayoutAsLineSpacingNotAsScale)
{
    Ref<S::TextGenerator> generator = S::TextGenerator::New();
    Ref<System::String> twoLines = System::String::New("Ab\nCd");
    // Measures the first glyph by the vertical distance between vertices 0 and 2, opposite corners
    // of its quad. The absolute value makes the result independent of which corner comes first. It
    // reads the lists again on each call, so it follows the latest Populate.
    auto glyphHeight = [&] {
        const Ref<S::TextGenerator::VertexList>& v = generator->verts();
        return std::abs((*v)[0].position.y - (*v)[2].position.y);
    };
    ASSERT_TRUE(generator->Populate(twoLines, m_Settings));
    const int32_t singleLineHeight = generator->lines()->operator[](0).height;
    const float singleGlyph = glyphHeight();
    EXPECT_EQ(generator->lineCount(), 2);
    // At four vertices to a quad, 24 vertices are 6 quads, and leaving out the one for the end of
    // the text gives 5. The line break counts as a character here.
    EXPECT_EQ(generator->characterCountVisible(), 5); // five characters and the end of the text: 24 vertices
    ASSERT_GT(singleGlyph, 0);

    m_Settings.lineSpacing = 2;
    ASSERT_TRUE(generator->Populate(twoLines, m_Settings));
    // Had the spacing been passed in the place of the scale, the glyphs would have grown too,
    // which the next check rules out.
    EXPECT_EQ(generator->lines()->operator[](0).height, 2 * singleLineHeight);
    EXPECT_FLOAT_EQ(glyphHeight(), singleGlyph); // the glyphs kept their size

    m_Settings.lineSpacing = 1;
    m_Settings.scaleFactor = 2; // scale, by contrast, grows the glyphs
    ASSERT_TRUE(generator->Populate(twoLines, m_Settings));
    // The scale doubles, but the bound is 1.5, so the check does not rely on the glyph growing by
    // exactly two.
    EXPECT_GT(glyphHeight(), 1.5f * singleGlyph);
    generator->Dispose();
}

TEST_F(TextGeneratorBindingsTest, AnEqualPopulateIsACacheHitAndListsAreCopiedOncePerGeneration)
{
    Ref<S::TextGenerator> generator = S::TextGenerator::New();
    Ref<System::String> text = System::String::New("Hello");
    ASSERT_TRUE(generator->Populate(text, m_Settings));
    // A reference to the generator's own list, so later reads through it see what later copies put
    // there.
    const Ref<S::TextGenerator::VertexList>& verts = generator->verts();
    EXPECT_EQ(verts->Count(), generator->vertexCount());
    // The version moves by one with each copy into the list, so an unchanged number shows that no
    // copy took place.
    const int32_t version = verts->_version;
    EXPECT_EQ(generator->verts()->_version, version); // a second read copies nothing

    // Differs only in generateOutOfBounds and within float tolerance: the cached result.
    S::TextGenerationSettings same = m_Settings;
    same.generateOutOfBounds = true;
    same.scaleFactor = 1.0000001f;
    // Spoils the engine's record behind the script object's back. The wrapper's own comparison of
    // text and settings must answer the next call without looking at it.
    static_cast<TextGeneratorData*>(generator->m_Ptr)->valid = false; // a native call would read this
    // The text is a new string object with equal contents, so the hit cannot depend on object
    // identity.
    EXPECT_TRUE(generator->Populate(System::String::New("Hello"), same));
    EXPECT_EQ(generator->verts()->_version, version);
    // Dropping the cached state makes the same arguments generate again, and the next read of
    // verts copies once more.
    generator->Invalidate();
    EXPECT_TRUE(generator->Populate(text, same));
    EXPECT_EQ(generator->verts()->_version, version + 1);
}

TEST_F(TextGeneratorBindingsTest, ListCopiesKeepALargerBackingArrayAndMoveTheVersion)
{
    Ref<S::TextGenerator> generator = S::TextGenerator::New();
    ASSERT_TRUE(generator->Populate(System::String::New("Hi"), m_Settings));
    auto list = MakeRef<S::TextGenerator::CharacterList>();
    // 64 slots are far more than "Hi" needs, so the copy has room and must fill this array rather
    // than replace it.
    list->_items = System::ArrayOf<S::UICharInfo>::New(64);
    System::Array* backing = list->_items.Get();
    generator->GetCharacters(list);
    EXPECT_EQ(list->_items.Get(), backing);
    EXPECT_EQ(list->Count(), generator->characterCount());
    EXPECT_GT(list->Count(), 0);
    // A new list starts at version 0, and the one copy above moved it to 1.
    EXPECT_EQ(list->_version, 1);
    EXPECT_EQ(TextRaised([&] { generator->GetLines(nullptr); }),
              "System.ArgumentException: The results list cannot be null");

    // Without a font nothing is produced: counts and arrays report none, the
    // list forms still copy what the last population left.
    m_Settings.font = nullptr;
    // The changed font and size no longer match the last settings, so this call cannot be answered
    // from the cache.
    m_Settings.fontSize = 0;
    EXPECT_FALSE(generator->Populate(System::String::New("Hi"), m_Settings));
    EXPECT_EQ(generator->vertexCount(), 0);
    EXPECT_EQ(generator->GetVerticesArray().Count(), 0);
}

TEST_F(TextGeneratorBindingsTest, DisposeReleasesOnceAndLaterCallsRaiseGetRef)
{
    Ref<S::TextGenerator> generator = S::TextGenerator::New();
    generator->Dispose();
    // A null pointer marks the record as released, which is what makes the second Dispose
    // harmless.
    EXPECT_EQ(generator->m_Ptr, nullptr);
    generator->Dispose(); // nothing left to release
    EXPECT_EQ(TextRaised([&] { generator->vertexCount(); }), "System.NullReferenceException: GetRef");
    // Nothing was ever populated, so Populate has no cached result to return and needs the
    // released record.
    EXPECT_EQ(TextRaised([&] { generator->Populate(System::String::New("x"), m_Settings); }),
              "System.NullReferenceException: GetRef");
}

TEST_F(TextGeneratorBindingsTest, OverridesOnAFontThatIsNotDynamicWarnOnRealGenerationsOnly)
{
    // With this value the font no longer counts as dynamic. It must be set before the first
    // Populate, which decides whether to warn.
    m_Font->m_ConvertCase = 0;
    Ref<S::TextGenerator> generator = S::TextGenerator::New();
    // Best fit adds a second warning to the one caused by the font size of 16 from SetUp.
    m_Settings.resizeTextForBestFit = true;
    generator->Populate(System::String::New("Hi"), m_Settings);
    const std::string text = m_Console->Text();
    EXPECT_NE(text.find("Font size and style overrides are only supported for dynamic fonts."), std::string::npos);
    EXPECT_NE(text.find("BestFit is only suppoerted for dynamic fonts."), std::string::npos);
    const size_t logged = m_Console->Count();
    generator->Populate(System::String::New("Hi"), m_Settings); // a cache hit: nothing logged
    EXPECT_EQ(m_Console->Count(), logged);
    // The cache compares against the caller's settings. If values adjusted for this font were
    // stored instead, an equal second call would look different and warn again.
    EXPECT_EQ(generator->m_LastSettings.fontSize, 16); // kept as passed in
}
} // namespace
