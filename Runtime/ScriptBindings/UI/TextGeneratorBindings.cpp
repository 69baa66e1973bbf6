// Natives of DivivUvozev.TextGenerator: the record behind m_Ptr, its
// population and the copies of its results.
#include <algorithm>
#include <cstring>

#include "Platform/ScriptRuntime/List.h"
#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/UI/UIBindings.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/TextRendering/TextGeneratorData.h"
#include "ScriptAPI/Core/TextGenerator.h"

namespace
{
namespace S = DivivUvozev;

// CopyIntoList and CopyIntoArray move whole blocks of records with memcpy. Only sizes are compared
// here, so a field changed or reordered in a script record needs the same change in its engine
// record.
static_assert(sizeof(S::UIVertex) == sizeof(UI::UIVertex) && sizeof(S::UICharInfo) == sizeof(UICharInfo) &&
                  sizeof(S::UILineInfo) == sizeof(UILineInfo),
              "the script records are the engine's, byte for byte");

// Turns a script object into its engine record. A null object and a cleared link, as Dispose
// leaves it, raise the same exception, and the dereference relies on that raise not returning. The
// reference must not be kept across Dispose.
TextGeneratorData& Data(S::TextGenerator* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullReferenceException("GetRef");
    return *static_cast<TextGeneratorData*>(self->m_Ptr);
}

// The script object owns the record from here on through its raw pointer; Dispose is what deletes
// it.
void Init(S::TextGenerator* self) { self->m_Ptr = new TextGeneratorData(); }

// Frees the record and clears the link, so a second call does nothing and
// later calls raise instead of reading freed memory.
void Dispose(S::TextGenerator* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    delete static_cast<TextGeneratorData*>(self->m_Ptr);
    self->m_Ptr = nullptr;
}

// Gathers the flat argument list into one settings object, then offers Repopulate the text as
// UTF-16, a null text as an empty view. Only if that declines is the text converted to UTF-8 and
// given to Populate.
bool Populate(S::TextGenerator* self, System::String* text, S::Font* font, S::Color* color, int32_t fontSize,
              float lineSpacing, float scaleFactor, S::FontStyle style, bool richText, bool resizeTextForBestFit,
              int32_t resizeTextMinSize, int32_t resizeTextMaxSize, int32_t verticalOverflow, int32_t horizontalOverflow,
              bool updateBounds, S::TextAnchor anchor, float extentsX, float extentsY, float pivotX, float pivotY,
              bool generateOutOfBounds)
{
    TextGeneratorData& data = Data(self);
    TextGenerationSettings settings;
    settings.font = ScriptingObjectTo<Font>(font);
    settings.color = PackColor(color->r, color->g, color->b, color->a);
    settings.fontSize = fontSize;
    settings.lineSpacing = lineSpacing;
    settings.scaleFactor = scaleFactor;
    settings.fontStyle = int32_t(style);
    settings.richText = richText;
    settings.resizeTextForBestFit = resizeTextForBestFit;
    settings.resizeTextMinSize = resizeTextMinSize;
    settings.resizeTextMaxSize = resizeTextMaxSize;
    settings.verticalOverflow = verticalOverflow;
    settings.horizontalOverflow = horizontalOverflow;
    settings.updateBounds = updateBounds;
    settings.textAnchor = int32_t(anchor);
    settings.generationExtents = Vector2f{extentsX, extentsY};
    settings.pivot = Vector2f{pivotX, pivotY};
    settings.generateOutOfBounds = generateOutOfBounds;
    // A text populated again (recoloured, or asked for in turn with other
    // settings) needs no conversion.
    if (!data.Repopulate(text != nullptr ? text->View() : std::u16string_view(), settings))
        data.Populate(ScriptingStringArgument{text}.ToUTF8(), settings);
    // Both routes are reported through the record's valid flag, which the count getters also test.
    return Data(self).valid;
}

// The rectangle starts at 0,0 and takes its size from the record without consulting the valid
// flag, unlike the counts below.
S::Rect GetRectExtents(S::TextGenerator* self)
{
    const TextGeneratorData& data = Data(self);
    return S::Rect(0, 0, data.rectWidth, data.rectHeight);
}
int32_t GetVertexCount(S::TextGenerator* self)
{
    const TextGeneratorData& data = Data(self);
    return data.valid ? data.vertexCount : 0;
}
int32_t GetCharacterCount(S::TextGenerator* self)
{
    const TextGeneratorData& data = Data(self);
    return data.valid ? int32_t(data.characters.size()) : 0;
}
int32_t GetLineCount(S::TextGenerator* self)
{
    const TextGeneratorData& data = Data(self);
    return data.valid ? int32_t(data.lines.size()) : 0;
}
int32_t GetFontSizeUsedForBestFit(S::TextGenerator* self) { return Data(self).fontSizeUsedForBestFit; }

// Into the caller's list: the backing array grows only when too short; the
// count becomes n and the version moves on.
template <class ScriptRecord, class EngineRecord>
void CopyIntoList(System::Object* listObject, S::TextGenerator* self, const std::vector<EngineRecord>& (*source)(TextGeneratorData&))
{
    if (listObject == nullptr)
        RaiseArgumentException("The results list cannot be null");
    // The list arrives as a plain object. A list of another element type fails this cast, so the
    // raw copy below cannot write records into slots of the wrong type.
    auto* list = dynamic_cast<System::Collections::Generic::List<ScriptRecord>*>(listObject);
    if (list == nullptr)
        RaiseArgumentException("The results list cannot be null");
    const std::vector<EngineRecord>& records = source(Data(self));
    const int n = int(records.size());
    // The old items are not carried over, since the first n slots are overwritten anyway. With
    // capacity 8 and n = 5 the array stays and slots 5 to 7 keep their former contents; with
    // capacity 4 a new array of 5 is made.
    if (list->Capacity() < n)
        list->_items = System::ArrayOf<ScriptRecord>::New(size_t(n));
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n > 0)
        std::memcpy(static_cast<void*>(list->_items.begin()), records.data(), sizeof(EngineRecord) * size_t(n));
    list->_size = n;
    ++list->_version;
}

// Makes a new array on each call, where the list form reuses the caller's storage. The count must
// not exceed records.size(), as the copy reads that many records.
template <class ScriptRecord, class EngineRecord>
Ref<System::Array> CopyIntoArray(const std::vector<EngineRecord>& records, int count)
{
    auto array = System::ArrayOf<ScriptRecord>::New(size_t(count));
    if (count > 0)
        std::memcpy(static_cast<void*>(array.begin()), records.data(), sizeof(EngineRecord) * size_t(count));
    return Ref<System::Array>(array.Get());
}

// Selectors passed to CopyIntoList as function pointers: the engine record type is deduced from
// their return type, so the callers spell out only the script type.
const std::vector<UI::UIVertex>& VerticesOf(TextGeneratorData& data) { return data.vertices; }
const std::vector<UICharInfo>& CharactersOf(TextGeneratorData& data) { return data.characters; }
const std::vector<UILineInfo>& LinesOf(TextGeneratorData& data) { return data.lines; }

void GetVerticesInternal(S::TextGenerator* self, System::Object* list) { CopyIntoList<S::UIVertex>(list, self, &VerticesOf); }
void GetCharactersInternal(S::TextGenerator* self, System::Object* list)
{
    CopyIntoList<S::UICharInfo>(list, self, &CharactersOf);
}
void GetLinesInternal(S::TextGenerator* self, System::Object* list) { CopyIntoList<S::UILineInfo>(list, self, &LinesOf); }

Ref<System::Array> GetVerticesArray(S::TextGenerator* self)
{
    const TextGeneratorData& data = Data(self);
    // The smaller count wins: vertexCount 8 with 12 stored vertices gives 8 records, and so does
    // 12 with 8 stored.
    const int count = data.valid ? std::min(data.vertexCount, int(data.vertices.size())) : 0;
    return CopyIntoArray<S::UIVertex>(data.vertices, count);
}
Ref<System::Array> GetCharactersArray(S::TextGenerator* self)
{
    const TextGeneratorData& data = Data(self);
    return CopyIntoArray<S::UICharInfo>(data.characters, data.valid ? int(data.characters.size()) : 0);
}
Ref<System::Array> GetLinesArray(S::TextGenerator* self)
{
    const TextGeneratorData& data = Data(self);
    return CopyIntoArray<S::UILineInfo>(data.lines, data.valid ? int(data.lines.size()) : 0);
}
} // namespace

// The strings name the script methods, and some differ from the functions here, such as
// Dispose_cpp for Dispose. Changing a string or a parameter list must go with the script
// declaration.
void RegisterTextGeneratorBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.TextGenerator::Init", &Init},
        {"DivivUvozev.TextGenerator::Dispose_cpp", &Dispose},
        {"DivivUvozev.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp", &Populate},
        {"DivivUvozev.TextGenerator::get_rectExtents", &GetRectExtents},
        {"DivivUvozev.TextGenerator::get_vertexCount", &GetVertexCount},
        {"DivivUvozev.TextGenerator::GetVerticesInternal", &GetVerticesInternal},
        {"DivivUvozev.TextGenerator::GetVerticesArray", &GetVerticesArray},
        {"DivivUvozev.TextGenerator::get_characterCount", &GetCharacterCount},
        {"DivivUvozev.TextGenerator::GetCharactersInternal", &GetCharactersInternal},
        {"DivivUvozev.TextGenerator::GetCharactersArray", &GetCharactersArray},
        {"DivivUvozev.TextGenerator::get_lineCount", &GetLineCount},
        {"DivivUvozev.TextGenerator::GetLinesInternal", &GetLinesInternal},
        {"DivivUvozev.TextGenerator::GetLinesArray", &GetLinesArray},
        {"DivivUvozev.TextGenerator::get_fontSizeUsedForBestFit", &GetFontSizeUsedForBestFit},
    };
    RegisterInternalCalls(calls);
}
