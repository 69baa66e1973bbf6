/*
 * Passes text layout requests from script to the engine and remembers the last one. Populate
 * compares the string and settings with the remembered ones and goes on to PopulateAlways only
 * when they differ; that call stores the new request, marks the three result lists as stale and
 * runs the native generator. verts, characters and lines then refill their lists on the first read
 * after a generation, while counts, extents and arrays are asked from the engine at each call. The
 * preferred size methods go through the same Populate and so replace the remembered request.
 */
#include "ScriptAPI/Core/TextGenerator.h"
#include <algorithm>
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Math/Mathf.h"

namespace DivivUvozev
{
namespace
{
using Self = TextGenerator;
using ListFill = InternalCall<void(Self*, System::Object*)>;

InternalCall<void(Self*)> s_Init{"DivivUvozev.TextGenerator::Init()"};
InternalCall<void(Self*)> s_Dispose{"DivivUvozev.TextGenerator::Dispose_cpp()"};
// The extents and the pivot travel as four single floats, the colour by address, and the two wrap
// modes as plain integers with the vertical one first. The argument order here has to agree with
// the signature in the name.
InternalCall<bool(Self*, System::String*, Font*, Color*, int32_t, float, float, FontStyle, bool, bool, int32_t, int32_t,
                  int32_t, int32_t, bool, TextAnchor, float, float, float, float, bool)>
    s_Populate{"DivivUvozev.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp(DivivUvozev.TextGenerator,System.String,"
               "DivivUvozev.Font,DivivUvozev.Color&,System.Int32,System.Single,System.Single,DivivUvozev.FontStyle,"
               "System.Boolean,System.Boolean,System.Int32,System.Int32,System.Int32,System.Int32,System.Boolean,"
               "DivivUvozev.TextAnchor,System.Single,System.Single,System.Single,System.Single,System.Boolean)"};
InternalCall<Rect(Self*)> s_GetRectExtents{"DivivUvozev.TextGenerator::get_rectExtents()"};
InternalCall<int32_t(Self*)> s_GetVertexCount{"DivivUvozev.TextGenerator::get_vertexCount()"};
ListFill s_GetVerticesInternal{"DivivUvozev.TextGenerator::GetVerticesInternal(System.Object)"};
InternalCall<Ref<System::Array>(Self*)> s_GetVerticesArray{"DivivUvozev.TextGenerator::GetVerticesArray()"};
InternalCall<int32_t(Self*)> s_GetCharacterCount{"DivivUvozev.TextGenerator::get_characterCount()"};
ListFill s_GetCharactersInternal{"DivivUvozev.TextGenerator::GetCharactersInternal(System.Object)"};
InternalCall<Ref<System::Array>(Self*)> s_GetCharactersArray{"DivivUvozev.TextGenerator::GetCharactersArray()"};
InternalCall<int32_t(Self*)> s_GetLineCount{"DivivUvozev.TextGenerator::get_lineCount()"};
ListFill s_GetLinesInternal{"DivivUvozev.TextGenerator::GetLinesInternal(System.Object)"};
InternalCall<Ref<System::Array>(Self*)> s_GetLinesArray{"DivivUvozev.TextGenerator::GetLinesArray()"};
InternalCall<int32_t(Self*)> s_GetFontSizeUsedForBestFit{"DivivUvozev.TextGenerator::get_fontSizeUsedForBestFit()"};

// In the order the natives are registered.
InternalCallSlot* const kTextGeneratorSlots[] = {&s_Init, &s_Dispose, &s_Populate, &s_GetRectExtents, &s_GetVertexCount,
                                                 &s_GetVerticesInternal, &s_GetVerticesArray, &s_GetCharacterCount,
                                                 &s_GetCharactersInternal, &s_GetCharactersArray, &s_GetLineCount,
                                                 &s_GetLinesInternal, &s_GetLinesArray, &s_GetFontSizeUsedForBestFit};

// Compares byte channels, so a colour change too small to move one of them does not cause a new
// generation.
bool SameColor32(Color a, Color b)
{
    const Color32 x(a), y(b);
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

bool SameVector2(Vector2 a, Vector2 b) { return Mathf::Approximately(a.x, b.x) && Mathf::Approximately(a.y, b.y); }

// Null equals only null: a null string and an empty one count as different texts. The same object
// is answered without comparing characters.
bool SameString(const Ref<System::String>& a, const Ref<System::String>& b)
{
    if (a.Get() == b.Get())
        return true;
    if (!a.Get() || !b.Get())
        return false;
    return a->Equals(b.Get());
}
// Only the backing array is replaced, so the list has room but no elements yet. A negative
// capacity becomes zero.
template <class T> Ref<System::Collections::Generic::List<T>> ListWithCapacity(int32_t capacity)
{
    auto list = MakeRef<System::Collections::Generic::List<T>>();
    list->_items = System::ArrayOf<T>::New(size_t(std::max(capacity, 0)));
    return list;
}
} // namespace

InternalCallList TextGeneratorInternalCalls() { return kTextGeneratorSlots; }

bool TextGenerationSettings::Equals(const TextGenerationSettings& other) const
{
    return SameColor32(color, other.color) && fontSize == other.fontSize &&
           Mathf::Approximately(scaleFactor, other.scaleFactor) && resizeTextMinSize == other.resizeTextMinSize &&
           resizeTextMaxSize == other.resizeTextMaxSize && Mathf::Approximately(lineSpacing, other.lineSpacing) &&
           fontStyle == other.fontStyle && richText == other.richText && textAnchor == other.textAnchor &&
           resizeTextForBestFit == other.resizeTextForBestFit && updateBounds == other.updateBounds &&
           horizontalOverflow == other.horizontalOverflow && verticalOverflow == other.verticalOverflow &&
           SameVector2(generationExtents, other.generationExtents) && SameVector2(pivot, other.pivot) &&
           Object::CompareBaseObjects(font, other.font);
}

Ref<TextGenerator> TextGenerator::New(int32_t initialCapacity)
{
    Ref<TextGenerator> generator = MakeRef<TextGenerator>();
    // Four vertices for a character, with room for one character more than asked: the default of
    // 50 gives 204 vertices and 51 characters. Lines start with room for 20 whatever the capacity.
    generator->m_Verts = ListWithCapacity<UIVertex>((initialCapacity + 1) * 4);
    generator->m_Characters = ListWithCapacity<UICharInfo>(initialCapacity + 1);
    generator->m_Lines = ListWithCapacity<UILineInfo>(20);
    generator->Init();
    return generator;
}

TextGenerator::~TextGenerator()
{
    try
    {
        // An exception that leaves a destructor ends the process, so whatever the native release
        // raises is dropped here. The class is final, so this is its own Dispose and not an
        // override's.
        Dispose();
    }
    catch (...)
    {
    }
}

void TextGenerator::Init() { s_Init(this); }
void TextGenerator::Dispose() { Dispose_cpp(); }
void TextGenerator::Dispose_cpp() { s_Dispose(this); }

// Works on a copy, so the caller's settings stay as they are. A missing font is treated like one
// that is not dynamic: size 14 in Bold comes back as size 0 in Normal with one warning, and best
// fit is switched off with another.
TextGenerationSettings TextGenerator::ValidatedSettings(TextGenerationSettings settings)
{
    if (settings.font && settings.font->dynamic())
        return settings;
    if (settings.fontSize != 0 || settings.fontStyle != FontStyle::Normal)
    {
        Debug::LogWarning(System::String::New("Font size and style overrides are only supported for dynamic fonts."));
        settings.fontSize = 0;
        settings.fontStyle = FontStyle::Normal;
    }
    if (settings.resizeTextForBestFit)
    {
        Debug::LogWarning(System::String::New("BestFit is only suppoerted for dynamic fonts."));
        settings.resizeTextForBestFit = false;
    }
    return settings;
}

bool TextGenerator::Populate(Ref<System::String> str, const TextGenerationSettings& settings)
{
    // A remembered failure is answered too: if the last generation returned false, the same
    // request returns false again without a new try. Invalidate clears m_HasGenerated and so
    // forces the next call through to the engine.
    if (m_HasGenerated && SameString(str, m_LastString) && settings.Equals(m_LastSettings))
        return m_LastValid;
    return PopulateAlways(std::move(str), settings);
}

bool TextGenerator::PopulateAlways(Ref<System::String> str, const TextGenerationSettings& settings)
{
    m_LastString = str;
    m_HasGenerated = true;
    // From here on the three lists hold the previous text's data; each is refilled when its getter
    // is next called.
    m_CachedVerts = m_CachedCharacters = m_CachedLines = false;
    // The settings are remembered as the caller gave them, not as validated. Populate compares
    // against the caller's form, so with the validated form a static font with a size override
    // would never match, and each call would generate and warn again.
    m_LastSettings = settings;
    const TextGenerationSettings s = ValidatedSettings(settings);
    m_LastValid = Populate_Internal(str, s.font, s.color, s.fontSize, s.scaleFactor, s.lineSpacing, s.fontStyle,
                                    s.richText, s.resizeTextForBestFit, s.resizeTextMinSize, s.resizeTextMaxSize,
                                    s.verticalOverflow, s.horizontalOverflow, s.updateBounds, s.textAnchor,
                                    s.generationExtents, s.pivot, s.generateOutOfBounds);
    return m_LastValid;
}

// The native takes line spacing before the scale factor.
bool TextGenerator::Populate_Internal(const Ref<System::String>& str, const Ref<Font>& font, Color color,
                                      int32_t fontSize, float scaleFactor, float lineSpacing, FontStyle style,
                                      bool richText, bool resizeTextForBestFit, int32_t resizeTextMinSize,
                                      int32_t resizeTextMaxSize, VerticalWrapMode verticalOverflow,
                                      HorizontalWrapMode horizontalOverflow, bool updateBounds, TextAnchor anchor,
                                      Vector2 extents, Vector2 pivot, bool generateOutOfBounds)
{
    // Line spacing and scale factor are both floats, so the compiler would not notice if their
    // swap were lost. The colour's address is that of the by-value parameter and holds only for
    // the length of this call.
    return s_Populate(this, str.Get(), font.Get(), &color, fontSize, lineSpacing, scaleFactor, style, richText,
                      resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize, int32_t(verticalOverflow),
                      int32_t(horizontalOverflow), updateBounds, anchor, extents.x, extents.y, pivot.x, pivot.y,
                      generateOutOfBounds);
}

float TextGenerator::GetPreferredWidth(Ref<System::String> str, TextGenerationSettings settings)
{
    // With both directions set to overflow the width is that of the unwrapped text. The settings
    // are a copy, but the generation is not: afterwards verts, characters and lines describe this
    // measuring layout, and a Populate with the earlier settings generates again if they differ
    // from these.
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.updateBounds = true;
    Populate(std::move(str), settings);
    return rectExtents().width();
}

float TextGenerator::GetPreferredHeight(Ref<System::String> str, TextGenerationSettings settings)
{
    // The horizontal mode is left as given, so text that wraps is measured at the width in
    // generationExtents, and a narrower one can give a greater height.
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.updateBounds = true;
    Populate(std::move(str), settings);
    return rectExtents().height();
}

// The native takes the list as a plain object; the typed parameters of GetVertices, GetCharacters
// and GetLines are what keeps the element type right.
void TextGenerator::GetVerticesInternal(const Ref<System::Object>& vertices) { s_GetVerticesInternal(this, vertices.Get()); }
void TextGenerator::GetCharactersInternal(const Ref<System::Object>& characters)
{
    s_GetCharactersInternal(this, characters.Get());
}
void TextGenerator::GetLinesInternal(const Ref<System::Object>& lines) { s_GetLinesInternal(this, lines.Get()); }

// The array getters go past the cached lists: they neither read nor set the cached flags.
System::ArrayOf<UIVertex> TextGenerator::GetVerticesArray() { return System::ArrayOf<UIVertex>(s_GetVerticesArray(this)); }
System::ArrayOf<UICharInfo> TextGenerator::GetCharactersArray()
{
    return System::ArrayOf<UICharInfo>(s_GetCharactersArray(this));
}
System::ArrayOf<UILineInfo> TextGenerator::GetLinesArray() { return System::ArrayOf<UILineInfo>(s_GetLinesArray(this)); }

Rect TextGenerator::rectExtents() { return s_GetRectExtents(this); }

const Ref<TextGenerator::VertexList>& TextGenerator::verts()
{
    if (!m_CachedVerts)
    {
        GetVerticesInternal(m_Verts);
        // Set only after the fill, so a fill that raises is tried again at the next read. The list
        // object stays the same across generations; a caller that keeps it sees its contents
        // change once a later text is read.
        m_CachedVerts = true;
    }
    return m_Verts;
}

const Ref<TextGenerator::CharacterList>& TextGenerator::characters()
{
    // Each list has its own flag, so reading the characters does not copy the vertices or the
    // lines as well.
    if (!m_CachedCharacters)
    {
        GetCharactersInternal(m_Characters);
        m_CachedCharacters = true;
    }
    return m_Characters;
}

const Ref<TextGenerator::LineList>& TextGenerator::lines()
{
    if (!m_CachedLines)
    {
        GetLinesInternal(m_Lines);
        m_CachedLines = true;
    }
    return m_Lines;
}

int32_t TextGenerator::vertexCount() { return s_GetVertexCount(this); }
int32_t TextGenerator::characterCount() { return s_GetCharacterCount(this); }
int32_t TextGenerator::lineCount() { return s_GetLineCount(this); }
int32_t TextGenerator::fontSizeUsedForBestFit() { return s_GetFontSizeUsedForBestFit(this); }

int32_t TextGenerator::characterCountVisible()
{
    // Without a remembered text nothing is visible, and the engine is not asked.
    if (!m_LastString.Get() || m_LastString->Length() == 0)
        return 0;
    // Four vertices make one character, and the last four are not counted. With 24 vertices (24 -
    // 4) / 4 gives 5, so a text of 8 characters has 5 visible and one of 3 has 3. With no vertices
    // the division gives -1, which max lifts to 0.
    const int32_t drawn = std::max(0, (vertexCount() - 4) / 4);
    return std::min(int32_t(m_LastString->Length()), drawn);
}

void TextGenerator::DescribeScriptClass(ScriptRuntime::ClassBuilder<TextGenerator>& b)
{
    b.Name("DivivUvozev", "TextGenerator").Implements<System::IDisposable>().Method<&TextGenerator::Dispose>("Dispose");
}
} // namespace DivivUvozev
