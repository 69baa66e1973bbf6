/*
 * Bundles the settings that decide how a text is drawn, each with a usable default, behind plain
 * getters and setters. A setter changes its own field and nothing else: it notifies no one, so
 * whoever owns the object has to refresh what depends on it.
 */
#pragma once
// DivivUvozev.UI.FontData: the font settings of one Text, serialized inside
// it. The plain properties store without checks; loading clamps the three
// sizes to 0..300.
#include "ScriptAPI/Core/TextGenerator.h"

namespace DivivUvozev::UI
{
class FontData : public System::Object
{
public:
    // Upper limit for the font size and for both best-fit bounds, applied in OnAfterDeserialize.
    static constexpr int32_t kMaxFontSize = 300;

    // Each call makes a new object, so a caller can change the result without affecting another
    // holder's settings.
    static Ref<FontData> defaultFontData() { return MakeRef<FontData>(); }

    Ref<Font> font() { return m_Font; }
    void set_font(Ref<Font> value) { m_Font = std::move(value); }
    int32_t fontSize() { return m_FontSize; }
    // A value of 500 set here is read back as 500; it becomes 300 when OnAfterDeserialize next
    // runs.
    void set_fontSize(int32_t value) { m_FontSize = value; }
    FontStyle fontStyle() { return m_FontStyle; }
    void set_fontStyle(FontStyle value) { m_FontStyle = value; }
    bool bestFit() { return m_BestFit; }
    void set_bestFit(bool value) { m_BestFit = value; }
    int32_t minSize() { return m_MinSize; }
    void set_minSize(int32_t value) { m_MinSize = value; }
    int32_t maxSize() { return m_MaxSize; }
    void set_maxSize(int32_t value) { m_MaxSize = value; }
    TextAnchor alignment() { return m_Alignment; }
    void set_alignment(TextAnchor value) { m_Alignment = value; }
    bool richText() { return m_RichText; }
    void set_richText(bool value) { m_RichText = value; }
    HorizontalWrapMode horizontalOverflow() { return m_HorizontalOverflow; }
    void set_horizontalOverflow(HorizontalWrapMode value) { m_HorizontalOverflow = value; }
    VerticalWrapMode verticalOverflow() { return m_VerticalOverflow; }
    void set_verticalOverflow(VerticalWrapMode value) { m_VerticalOverflow = value; }
    float lineSpacing() { return m_LineSpacing; }
    void set_lineSpacing(float value) { m_LineSpacing = value; }

    // Empty because the fields are stored as they are and need no preparation before saving.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FontData>& b);

    Ref<Font> m_Font;
    // The default sizes lie within the clamped range and fit together: 10 <= 14 <= 40.
    int32_t m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    bool m_BestFit = false;
    int32_t m_MinSize = 10;
    int32_t m_MaxSize = 40;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_RichText = true;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    float m_LineSpacing = 1.0f;
};
} // namespace DivivUvozev::UI
