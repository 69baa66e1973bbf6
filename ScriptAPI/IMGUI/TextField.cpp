// Text fields: the field's text is edited through the on-screen keyboard
// that a tap inside the field opens; every Repaint takes the keyboard's
// text back. Key events do not edit a field.
#include <string>
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/TextEditor.h"

namespace DivivUvozev
{
namespace
{
Ref<TextEditor> EditorFor(int32_t id)
{
    System::Type* const type = System::TypeObjectOf(ScriptRuntime::ClassOf<TextEditor>());
    return CastTo<TextEditor>(GUIUtility::GetStateObject(type, id));
}

// The first maxLength UTF-16 code units when there is a limit and the text is longer.
Ref<System::String> Limited(Ref<System::String> text, int32_t maxLength)
{
    if (maxLength < 0 || text->Length() <= maxLength)
        return text;
    return System::String::New(text->View().substr(0, size_t(maxLength)));
}
} // namespace

Ref<System::String> GUI::TextArea(Rect position, Ref<System::String> text, const Ref<GUIStyle>& style)
{
    Ref<GUIContent> content = GUIContent::Temp(std::move(text));
    const int32_t id = GUIUtility::GetControlID(FocusType::Keyboard, position);
    DoTextField(position, id, content, true, -1, style, nullptr, u'\0');
    return content->m_Text;
}

void GUI::DoTextField(Rect position, int32_t id, const Ref<GUIContent>& content, bool multiline, int32_t maxLength,
                      const Ref<GUIStyle>& style, Ref<System::String> secureText, char16_t maskChar)
{
    if (maxLength >= 0)
        content->set_text(Limited(content->m_Text, maxLength));
    GUIUtility::CheckOnGUI();
    Ref<TextEditor> editor = EditorFor(id);
    editor->content->set_text(content->m_Text);
    editor->SaveBackup();
    editor->position = position;
    editor->style = style;
    editor->multiline = multiline;
    editor->controlID = id;
    editor->ClampPos();
    if (GUIUtility::keyboardControl() == id && Event::CurrentOrRaise().type() != EventType::Layout)
        editor->UpdateScrollOffsetIfNeeded();
    HandleTextFieldEventForTouchscreen(position, id, content, multiline, maxLength, style, std::move(secureText), maskChar, editor);
}

void GUI::HandleTextFieldEventForTouchscreen(Rect position, int32_t id, const Ref<GUIContent>& content, bool multiline,
                                             int32_t maxLength, const Ref<GUIStyle>& style, Ref<System::String> secureText,
                                             char16_t maskChar, const Ref<TextEditor>& editor)
{
    Event& event = Event::CurrentOrRaise();
    switch (event.type())
    {
    case EventType::MouseDown:
        if (!position.Contains(event.mousePosition()))
            return;
        GUIUtility::set_hotControl(id);
        // The field that had the keyboard stops following it; it stays open.
        if (hotTextField != -1 && hotTextField != id)
            EditorFor(hotTextField)->keyboardOnScreen = nullptr;
        hotTextField = id;
        if (GUIUtility::keyboardControl() != id)
            GUIUtility::set_keyboardControl(id);
        editor->keyboardOnScreen = TouchScreenKeyboard::Open(secureText.Get() ? secureText : content->m_Text,
                                                             TouchScreenKeyboardType::Default, true, multiline, secureText.Get() != nullptr);
        event.Use();
        return;
    case EventType::Repaint:
    {
        if (editor->keyboardOnScreen.Get())
        {
            content->set_text(Limited(editor->keyboardOnScreen->text(), maxLength));
            if (editor->keyboardOnScreen->done())
            {
                editor->keyboardOnScreen = nullptr;
                set_changed(true);
            }
        }
        Ref<System::String> saved = content->m_Text;
        if (secureText.Get())
            content->set_text(PasswordFieldGetStrToShow(saved, maskChar));
        style->Draw(position, content, id, false);
        content->set_text(saved);
        return;
    }
    default:
        return;
    }
}

Ref<System::String> GUI::PasswordFieldGetStrToShow(Ref<System::String> password, char16_t maskChar)
{
    const EventType type = Event::CurrentOrRaise().type();
    if (type != EventType::Repaint && type != EventType::MouseDown)
        return password;
    return System::String::New(std::u16string(size_t(password->Length()), maskChar));
}
} // namespace DivivUvozev
