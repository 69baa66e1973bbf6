#pragma once
// DivivUvozev.TextEditor: the editing state of one text: its content, the
// cursor and the selection anchor (UTF-16 indices), the field's rectangle,
// style and scroll offset, a backup of the last text, focus bookkeeping,
// the keyboard the field follows, and copy and paste through the GUI's
// copy buffer.
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/Input/TouchScreenKeyboard.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev
{
class TextEditor : public System::Object
{
public:
    TextEditor() : content(MakeRef<GUIContent>()), style(GUIStyle::none()) {}
    void Construct() {}

    // Multi-line: the cursor to the start; single-line: select all.
    void OnFocus();
    void OnLostFocus()
    {
        m_HasFocus = false;
        scrollOffset = Vector2(0, 0);
    }
    void SelectAll();
    void ClearCursorPos()
    {
        hasHorizontalCursorPos = false;
        m_iAltCursorPos = -1;
    }
    // True when a selected range was removed.
    bool DeleteSelection();
    // The cursor ends after the inserted text.
    void ReplaceSelection(Ref<System::String> replace);
    // Nothing without a selection, or in a password field.
    void Copy();
    // False when the copy buffer is empty.
    bool Paste();
    // Keeps the cursor in view: the cursor's pixel position and the offset
    // that shows it inside the field's padding.
    void UpdateScrollOffset();
    void UpdateScrollOffsetIfNeeded();
    void SaveBackup();
    // Gains or loses focus with the keyboard control, then clamps the indices to the text.
    void ClampPos();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TextEditor>& b);

    int32_t pos = 0;
    int32_t selectPos = 0;
    Ref<GUIContent> content;
    bool multiline = false;
    bool isPasswordField = false;
    bool m_HasFocus = false;
    int32_t m_iAltCursorPos = -1;
    Ref<TouchScreenKeyboard> keyboardOnScreen;
    int32_t controlID = 0;
    Ref<GUIStyle> style;
    Rect position;
    bool hasHorizontalCursorPos = false;
    Vector2 scrollOffset;
    bool m_TextHeightPotentiallyChanged = false;
    Vector2 graphicalCursorPos;
    Ref<System::String> oldText;
    int32_t oldPos = 0;
    int32_t oldSelectPos = 0;

private:
    std::u16string_view Text();
};
} // namespace DivivUvozev
