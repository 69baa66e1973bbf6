/*
 * Keeps the cursor, selection, scroll offset and focus flag of one text field in step with its
 * text. pos and selectPos bound the selection in either order, and equal values mean there is
 * none. DeleteSelection and ReplaceSelection write a newly built string to content and collapse
 * both indices to one point. DoTextField fills in the content, position, style and controlID
 * before it calls ClampPos, which detects focus changes, and UpdateScrollOffsetIfNeeded, which
 * works only while the flag raised by ReplaceSelection is set.
 */
#include "ScriptAPI/IMGUI/TextEditor.h"
#include <algorithm>
#include <string>
#include "ScriptAPI/IMGUI/GUIUtility.h"

namespace DivivUvozev
{
// A null string reads as empty. The view borrows from the string in content, so fetch it again
// after set_text, as ReplaceSelection does after DeleteSelection.
std::u16string_view TextEditor::Text()
{
    const Ref<System::String>& text = content->m_Text;
    return text.Get() ? text->View() : std::u16string_view();
}

void TextEditor::OnFocus()
{
    if (multiline)
        pos = selectPos = 0;
    else
        SelectAll();
    m_HasFocus = true;
}

void TextEditor::SelectAll()
{
    pos = 0;
    selectPos = int32_t(Text().size());
    ClearCursorPos();
}

bool TextEditor::DeleteSelection()
{
    const std::u16string_view text = Text();
    const int32_t length = int32_t(text.size());
    // Indices left from a longer text would make substr throw. With 3 units, pos 5 and selectPos
    // 1, pos becomes 3, units 1 and 2 go, and both indices end at 1.
    pos = std::min(pos, length);
    selectPos = std::min(selectPos, length);
    if (pos == selectPos)
        return false;
    const int32_t from = std::min(pos, selectPos), to = std::max(pos, selectPos);
    // Both remaining parts are copied before set_text replaces the string that text looks into.
    std::u16string kept(text.substr(0, size_t(from)));
    kept.append(text.substr(size_t(to)));
    pos = selectPos = from;
    content->set_text(System::String::New(kept));
    ClearCursorPos();
    return true;
}

void TextEditor::ReplaceSelection(Ref<System::String> replace)
{
    DeleteSelection();
    const std::u16string_view text = Text();
    const std::u16string_view inserted = replace.Get() ? replace->View() : std::u16string_view();
    // With "abcd", pos 1 and selectPos 3, the deletion leaves "ad" and at is 1; inserting "XY"
    // gives "aXYd" and both indices become 1 + 2 = 3.
    const size_t at = std::min(size_t(std::max(pos, 0)), text.size());
    std::u16string joined(text.substr(0, at));
    joined.append(inserted);
    joined.append(text.substr(at));
    content->set_text(System::String::New(joined));
    pos = selectPos = int32_t(at + inserted.size());
    ClearCursorPos();
    UpdateScrollOffset();
    m_TextHeightPotentiallyChanged = true;
}

void TextEditor::UpdateScrollOffset()
{
    // Measured in a rectangle at the origin, so the cursor position is relative to the field and
    // comparable with scrollOffset.
    graphicalCursorPos = style->GetCursorPixelPosition(Rect(0, 0, position.width(), position.height()), content, pos);
    const Ref<RectOffset> padding = style->padding();
    const Rect inner = padding->Remove(position);
    const Vector2 contentSize(style->CalcSize(content).x, style->CalcHeight(content, position.width()));
    const float left = float(padding->left()), top = float(padding->top()), bottom = float(padding->bottom());
    if (contentSize.x < position.width())
        scrollOffset.x = 0;
    else
    {
        // With an inner width of 100 and offset 0, a cursor at 150 moves the offset to 50. If it
        // then goes back to 20 with left padding 4, 20 < 54 moves the offset to 16.
        if (graphicalCursorPos.x + 1 > scrollOffset.x + inner.width())
            scrollOffset.x = graphicalCursorPos.x - inner.width();
        if (graphicalCursorPos.x < scrollOffset.x + left)
            scrollOffset.x = graphicalCursorPos.x - left;
    }
    if (contentSize.y < inner.height())
        scrollOffset.y = 0;
    else
    {
        const float lineHeight = style->lineHeight();
        // The cursor's whole line has to fit: inner height 40, top 3, line height 15 and cursor 60
        // give 75 > 43, so the offset becomes 60 - 40 - 3 + 15 = 32.
        if (graphicalCursorPos.y + lineHeight > scrollOffset.y + inner.height() + top)
            scrollOffset.y = graphicalCursorPos.y - inner.height() - top + lineHeight;
        if (graphicalCursorPos.y < scrollOffset.y + top)
            scrollOffset.y = graphicalCursorPos.y - top;
        // Pulls the offset back when the text has shrunk and less than a full inner height remains
        // below it.
        if (scrollOffset.y > 0 && contentSize.y - scrollOffset.y < inner.height())
            scrollOffset.y = contentSize.y - inner.height() - top - bottom;
    }
    // The corrections above subtract padding and can fall below zero: a cursor at 2 with top
    // padding 3 gives -1.
    if (scrollOffset.y < 0)
        scrollOffset.y = 0;
}

void TextEditor::UpdateScrollOffsetIfNeeded()
{
    if (!m_TextHeightPotentiallyChanged)
        return;
    UpdateScrollOffset();
    m_TextHeightPotentiallyChanged = false;
}

void TextEditor::SaveBackup()
{
    oldText = content->m_Text;
    // DoTextField saves before ClampPos runs, so these indices can lie past the end of oldText.
    oldPos = pos;
    oldSelectPos = selectPos;
}

void TextEditor::ClampPos()
{
    const int32_t keyboardControl = GUIUtility::keyboardControl();
    // Focus is settled before clamping because OnFocus sets the indices itself. The two conditions
    // exclude each other, so one call either loses or gains focus.
    if (m_HasFocus && controlID != keyboardControl)
        OnLostFocus();
    if (!m_HasFocus && controlID == keyboardControl)
        OnFocus();
    const int32_t length = int32_t(Text().size());
    pos = std::clamp(pos, 0, length);
    selectPos = std::clamp(selectPos, 0, length);
    // Bounded only from above, so that -1, the value ClearCursorPos sets, survives.
    m_iAltCursorPos = std::min(m_iAltCursorPos, length);
}

void TextEditor::Copy()
{
    if (selectPos == pos || isPasswordField)
        return;
    const std::u16string_view text = Text();
    // Scripts can set pos and selectPos through the registered fields, so both ends are bounded to
    // the text here.
    const size_t from = size_t(std::clamp(std::min(pos, selectPos), 0, int32_t(text.size())));
    const size_t to = size_t(std::clamp(std::max(pos, selectPos), 0, int32_t(text.size())));
    GUIUtility::set_systemCopyBuffer(System::String::New(text.substr(from, to - from)));
}

bool TextEditor::Paste()
{
    Ref<System::String> pasted = GUIUtility::systemCopyBuffer();
    if (!pasted.Get() || pasted->Length() == 0)
        return false;
    ReplaceSelection(pasted);
    return true;
}

void TextEditor::DescribeScriptClass(ScriptRuntime::ClassBuilder<TextEditor>& b)
{
    b.Name("DivivUvozev", "TextEditor")
        .Constructor<&TextEditor::Construct>()
        .Field("keyboardOnScreen", &TextEditor::keyboardOnScreen)
        .Field("controlID", &TextEditor::controlID)
        .Field("style", &TextEditor::style)
        .Field("position", &TextEditor::position)
        .Field("scrollOffset", &TextEditor::scrollOffset)
        .Field("pos", &TextEditor::pos)
        .Field("selectPos", &TextEditor::selectPos)
        .Field("content", &TextEditor::content)
        .Field("multiline", &TextEditor::multiline)
        .Field("isPasswordField", &TextEditor::isPasswordField)
        .Field("m_HasFocus", &TextEditor::m_HasFocus, ScriptRuntime::kFieldPrivate)
        .Field("m_iAltCursorPos", &TextEditor::m_iAltCursorPos, ScriptRuntime::kFieldPrivate)
        .Method<&TextEditor::OnFocus>("OnFocus")
        .Method<&TextEditor::Copy>("Copy")
        .Method<&TextEditor::Paste>("Paste");
}
} // namespace DivivUvozev
