#pragma once
// DivivUvozev.GUIStyle: the look of a control. Its data lies in an engine
// style record the object owns from construction until finalized; the
// properties forward to that record, and the state and offset objects the
// style hands out view parts of it (made on first read, then cached).
// Drawing and measuring are done by the engine from the record.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/TextGenerator.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUIStyleState.h"
#include "ScriptAPI/IMGUI/RectOffset.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev
{
enum class ImagePosition : int32_t
{
    ImageLeft = 0,
    ImageAbove = 1,
    ImageOnly = 2,
    TextOnly = 3,
};

// What the explicit-flag draw hands the engine; the flags are 1 or 0.
struct Internal_DrawArguments
{
    void* target = nullptr;
    Rect position;
    int32_t isHover = 0;
    int32_t isActive = 0;
    int32_t on = 0;
    int32_t hasKeyboardFocus = 0;
};

class GUIStyle : public System::Object
{
public:
    GUIStyle();
    ~GUIStyle() override;

    Ref<GUIStyleState> normal() { return StateView(m_Normal, 0); }
    Ref<GUIStyleState> hover() { return StateView(m_Hover, 1); }
    Ref<GUIStyleState> active() { return StateView(m_Active, 2); }
    Ref<GUIStyleState> focused() { return StateView(m_Focused, 3); }
    Ref<GUIStyleState> onNormal() { return StateView(m_OnNormal, 4); }
    Ref<GUIStyleState> onHover() { return StateView(m_OnHover, 5); }
    Ref<GUIStyleState> onActive() { return StateView(m_OnActive, 6); }
    Ref<GUIStyleState> onFocused() { return StateView(m_OnFocused, 7); }
    Ref<RectOffset> border() { return OffsetView(m_Border, 0); }
    Ref<RectOffset> margin() { return OffsetView(m_Margin, 1); }
    Ref<RectOffset> padding() { return OffsetView(m_Padding, 2); }
    // Copies the four values into the record; null raises NullReferenceException.
    void set_padding(const Ref<RectOffset>& value);

    Ref<System::String> name();
    void set_name(Ref<System::String> value);
    void set_font(Ref<Font> value);
    void set_fontSize(int32_t value);
    ImagePosition imagePosition();
    void set_alignment(TextAnchor value);
    bool wordWrap();
    void set_wordWrap(bool value);
    void set_contentOffset(Vector2 value);
    float fixedWidth();
    float fixedHeight();
    bool stretchWidth();
    void set_stretchWidth(bool value);
    bool stretchHeight();
    void set_stretchHeight(bool value);
    // The engine's line height rounded half away from zero.
    float lineHeight();
    bool isHeightDependantOnWidth();

    void Draw(Rect position, const Ref<GUIContent>& content, int32_t controlID) { Draw(position, content, controlID, false); }
    // A null content logs the error and draws nothing.
    void Draw(Rect position, const Ref<GUIContent>& content, int32_t controlID, bool on);
    void Draw(Rect position, const Ref<GUIContent>& content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
    {
        Draw(position, GUIContent::none(), isHover, isActive, on, hasKeyboardFocus);
    }

    Vector2 CalcSize(const Ref<GUIContent>& content);
    float CalcHeight(const Ref<GUIContent>& content, float width);
    void CalcMinMaxWidth(const Ref<GUIContent>& content, float& minWidth, float& maxWidth);
    Vector2 GetCursorPixelPosition(Rect position, const Ref<GUIContent>& content, int32_t cursorStringIndex);

    // Refreshes the script references to the font and the state backgrounds from the record.
    void CreateObjectReferences();
    // The font of styles without one; null selects the built-in font.
    static void SetDefaultFont(const Ref<Font>& font);
    static const Ref<GUIStyle>& none();
    Ref<System::String> ToString();
    // A style named where one is expected: looked up in the current skin.
    static Ref<GUIStyle> op_Implicit(Ref<System::String> str);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIStyle>& b);

    // The record pointer stays the first member: the serializer reads through it.
    void* m_Ptr = nullptr;
    Ref<GUIStyleState> m_Normal, m_Hover, m_Active, m_Focused, m_OnNormal, m_OnHover, m_OnActive, m_OnFocused;
    Ref<RectOffset> m_Border, m_Padding, m_Margin, m_Overflow;
    Ref<Font> m_FontInternal;
    static inline bool showKeyboardFocus = true;
    static inline Ref<GUIStyle> s_None;

private:
    Ref<GUIStyleState> StateView(Ref<GUIStyleState>& slot, int32_t index);
    Ref<RectOffset> OffsetView(Ref<RectOffset>& slot, int32_t index);
};
} // namespace DivivUvozev
