#pragma once
// DivivUvozev.TextGenerator: the script handle of one engine text layout. A
// Populate whose string and settings equal the last ones answers the last
// result without reaching the engine; the three result lists are copied
// from the engine at most once per generation, on first read. The manager
// requires the class in every engine image, so it lives with the core.
#include "Platform/ScriptRuntime/Disposable.h"
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/UIVertex.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Rect.h"

namespace DivivUvozev
{
enum class FontStyle : int32_t
{
    Normal = 0,
    Bold = 1,
    Italic = 2,
    BoldAndItalic = 3,
};

enum class TextAnchor : int32_t
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

enum class VerticalWrapMode : int32_t
{
    Truncate = 0,
    Overflow = 1,
};

enum class HorizontalWrapMode : int32_t
{
    Wrap = 0,
    Overflow = 1,
};

struct TextGenerationSettings
{
    Ref<Font> font;
    Color color;
    int32_t fontSize = 0;
    float lineSpacing = 0;
    bool richText = false;
    float scaleFactor = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;
    int32_t resizeTextMinSize = 0;
    int32_t resizeTextMaxSize = 0;
    bool updateBounds = false;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    Vector2 generationExtents;
    Vector2 pivot;
    bool generateOutOfBounds = false;

    // Floats approximately, colours by their 8-bit form, the font by engine
    // object; generateOutOfBounds takes no part.
    bool Equals(const TextGenerationSettings& other) const;
};

class TextGenerator final : public System::IDisposable
{
public:
    using VertexList = System::Collections::Generic::List<UIVertex>;
    using CharacterList = System::Collections::Generic::List<UICharInfo>;
    using LineList = System::Collections::Generic::List<UILineInfo>;

    static Ref<TextGenerator> New(int32_t initialCapacity = 50);
    ~TextGenerator() override;  // the finalizer: disposes, never raises
    void Dispose() override;

    void Invalidate() { m_HasGenerated = false; }
    bool Populate(Ref<System::String> str, const TextGenerationSettings& settings);
    float GetPreferredWidth(Ref<System::String> str, TextGenerationSettings settings);
    float GetPreferredHeight(Ref<System::String> str, TextGenerationSettings settings);

    // Fill the caller's list directly; a null list raises ArgumentException.
    void GetVertices(const Ref<VertexList>& vertices) { GetVerticesInternal(vertices); }
    void GetCharacters(const Ref<CharacterList>& characters) { GetCharactersInternal(characters); }
    void GetLines(const Ref<LineList>& lines) { GetLinesInternal(lines); }
    System::ArrayOf<UIVertex> GetVerticesArray();
    System::ArrayOf<UICharInfo> GetCharactersArray();
    System::ArrayOf<UILineInfo> GetLinesArray();

    Rect rectExtents();
    const Ref<VertexList>& verts();
    const Ref<CharacterList>& characters();
    const Ref<LineList>& lines();
    int32_t vertexCount();
    int32_t characterCount();
    int32_t characterCountVisible();
    int32_t lineCount();
    int32_t fontSizeUsedForBestFit();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TextGenerator>& b);

    void* m_Ptr = nullptr;  // the engine record; cleared when released
    Ref<System::String> m_LastString;
    TextGenerationSettings m_LastSettings;
    bool m_HasGenerated = false;
    bool m_LastValid = false;
    Ref<VertexList> m_Verts;
    Ref<CharacterList> m_Characters;
    Ref<LineList> m_Lines;
    bool m_CachedVerts = false;
    bool m_CachedCharacters = false;
    bool m_CachedLines = false;

private:
    void Init();
    void Dispose_cpp();
    TextGenerationSettings ValidatedSettings(TextGenerationSettings settings);
    bool PopulateAlways(Ref<System::String> str, const TextGenerationSettings& settings);
    bool Populate_Internal(const Ref<System::String>& str, const Ref<Font>& font, Color color, int32_t fontSize,
                           float scaleFactor, float lineSpacing, FontStyle style, bool richText,
                           bool resizeTextForBestFit, int32_t resizeTextMinSize, int32_t resizeTextMaxSize,
                           VerticalWrapMode verticalOverflow, HorizontalWrapMode horizontalOverflow, bool updateBounds,
                           TextAnchor anchor, Vector2 extents, Vector2 pivot, bool generateOutOfBounds);
    void GetVerticesInternal(const Ref<System::Object>& vertices);
    void GetCharactersInternal(const Ref<System::Object>& characters);
    void GetLinesInternal(const Ref<System::Object>& lines);
};
} // namespace DivivUvozev
