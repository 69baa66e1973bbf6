/*
 * Clamps loaded font sizes and describes the class to the script runtime, including which fields
 * are serialized and which callbacks surround serialization.
 */
#include "ScriptAPI/UI/Core/FontData.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/EngineHelpers.h"
#include "ScriptAPI/Math/Mathf.h"

namespace DivivUvozev::UI
{
// Corrects sizes that were stored out of range: 500 becomes 300 and -5 becomes 0. Each size is
// clamped on its own and the three aren't compared, so a minimum of 50 with a maximum of 20 passes
// through as it is.
void FontData::OnAfterDeserialize()
{
    m_FontSize = Mathf::Clamp(m_FontSize, 0, kMaxFontSize);
    m_MinSize = Mathf::Clamp(m_MinSize, 0, kMaxFontSize);
    m_MaxSize = Mathf::Clamp(m_MaxSize, 0, kMaxFontSize);
}

// Each Attribute call belongs to the Field before it, so an attribute must stay directly behind
// its field when entries are moved. A new setting needs both a Field entry and SerializeField here
// to be described like the others. The two Method entries at the end expose the callbacks of the
// receiver interface by name.
void FontData::DescribeScriptClass(ScriptRuntime::ClassBuilder<FontData>& b)
{
    constexpr uint32_t kPrivate = ScriptRuntime::kFieldPrivate;
    // The fields marked FormerlySerializedAs are also read under their older
    // names: "font", "fontSize", "fontStyle", "alignment", "richText".
    b.Name("DivivUvozev.UI", "FontData")
        .Flags(ScriptRuntime::kClassSerializable)
        .Implements<ISerializationCallbackReceiver>()
        .Field("m_Font", &FontData::m_Font, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_FontSize", &FontData::m_FontSize, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_FontStyle", &FontData::m_FontStyle, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_BestFit", &FontData::m_BestFit, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_MinSize", &FontData::m_MinSize, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_MaxSize", &FontData::m_MaxSize, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_Alignment", &FontData::m_Alignment, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_RichText", &FontData::m_RichText, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_HorizontalOverflow", &FontData::m_HorizontalOverflow, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_VerticalOverflow", &FontData::m_VerticalOverflow, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_LineSpacing", &FontData::m_LineSpacing, kPrivate)
        .Attribute<SerializeField>()
        .Method<&FontData::OnBeforeSerialize>("OnBeforeSerialize")
        .Method<&FontData::OnAfterDeserialize>("OnAfterDeserialize");
}
} // namespace DivivUvozev::UI
