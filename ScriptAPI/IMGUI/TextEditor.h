#pragma once
// DivivUvozev.TextEditor: the editing state of one text: its content, the
// cursor and the selection anchor (UTF-16 indices), and copy and paste
// through the GUI's copy buffer.
#include "ScriptAPI/IMGUI/GUIContent.h"

namespace DivivUvozev
{
class TextEditor : public System::Object
{
public:
    TextEditor() : content(MakeRef<GUIContent>()) {}

    // Multi-line: the cursor to the start; single-line: select all.
    void OnFocus();
    void OnLostFocus() { m_HasFocus = false; }
    void SelectAll();
    void ClearCursorPos() { m_iAltCursorPos = -1; }
    // True when a selected range was removed.
    bool DeleteSelection();
    // The cursor ends after the inserted text.
    void ReplaceSelection(Ref<System::String> replace);
    // Nothing without a selection, or in a password field.
    void Copy();
    // False when the copy buffer is empty.
    bool Paste();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TextEditor>& b);

    int32_t pos = 0;
    int32_t selectPos = 0;
    Ref<GUIContent> content;
    bool multiline = false;
    bool isPasswordField = false;
    bool m_HasFocus = false;
    int32_t m_iAltCursorPos = -1;

private:
    std::u16string_view Text();
};
} // namespace DivivUvozev
