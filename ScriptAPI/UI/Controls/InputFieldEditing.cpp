// The editing side of the input field: the queued key events, the key table,
// insert, delete, cut, copy and paste, caret moves, and the per-character
// validation rules.
#include <algorithm>
#include <clocale>
#include <cwctype>
#include <locale.h>
#include "ScriptAPI/IMGUI/TextEditor.h"
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/UI/Controls/InputField.h"

namespace DivivUvozev::UI
{
namespace
{
// KeyPressed casts the event's key code to int32_t and compares it with these values, so they must
// stay equal to the event's own numbering.
enum Key : int32_t
{
    kBackspace = 8,
    kReturn = 13,
    kEscape = 27,
    kKeyA = 97,
    kKeyC = 99,
    kKeyV = 118,
    kKeyX = 120,
    kDelete = 127,
    kKeypadEnter = 271,
    kUpArrow = 273,
    kDownArrow = 274,
    kRightArrow = 275,
    kLeftArrow = 276,
    kHome = 278,
    kEnd = 279,
};
// Bit flags tested with a mask: shift and control held together arrive as 3.
enum Modifier : int32_t
{
    kShift = 1,
    kControl = 2,
    kAlt = 4,
    kCommand = 8,
};

// Unicode letters and case for one UTF-16 unit (surrogates are no letters).
locale_t UnicodeLocale()
{
    // Created on the first call and kept for the life of the process. newlocale gives a null
    // locale on failure, and the helpers below then fall back to plain ASCII rules.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    return locale;
}
bool IsLetter(char16_t c)
{
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    if (locale_t l = UnicodeLocale())
        return iswalpha_l(wint_t(c), l) != 0;
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsLower(char16_t c)
{
    if (locale_t l = UnicodeLocale())
        return iswlower_l(wint_t(c), l) != 0;
    return c >= u'a' && c <= u'z';
}
bool IsUpper(char16_t c)
{
    if (locale_t l = UnicodeLocale())
        return iswupper_l(wint_t(c), l) != 0;
    return c >= u'A' && c <= u'Z';
}
// A case mapping that leaves the basic plane keeps the unit as it is.
char16_t MapCase(char16_t c, bool upper)
{
    if (locale_t l = UnicodeLocale())
    {
        const wint_t mapped = upper ? towupper_l(wint_t(c), l) : towlower_l(wint_t(c), l);
        return mapped <= 0xFFFF ? char16_t(mapped) : c;
    }
    // ASCII cases lie 32 apart, so 'a' (97) becomes 'A' (65).
    if (upper && c >= u'a' && c <= u'z')
        return char16_t(c - 32);
    if (!upper && c >= u'A' && c <= u'Z')
        return char16_t(c + 32);
    return c;
}
bool IsAsciiAlphanumeric(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}
// A null string reads as empty. The view owns nothing, so the string has to stay alive while the
// view is in use.
std::u16string_view View(const Ref<System::String>& s) { return s.Get() ? s->View() : std::u16string_view(); }
} // namespace

// Drains the event queue while the field has focus, passing key-down events to KeyPressed. A
// Finish result deactivates the field and stops the loop, leaving later events in the queue. The
// event data is marked used even when no key was handled.
void InputField::OnUpdateSelected(Ref<EventSystems::BaseEventData> eventData)
{
    if (!isFocused())
        return;
    bool consumedEvent = false;
    while (Event::PopEvent(m_ProcessingEvent))
    {
        if (m_ProcessingEvent->rawType() != EventType::KeyDown)
            continue;
        consumedEvent = true;
        if (KeyPressed(m_ProcessingEvent) == EditState::Finish)
        {
            DeactivateInputField();
            break;
        }
    }
    // One refresh covers the whole batch. The flag is set before KeyPressed runs, so a finishing
    // key gets its refresh too.
    if (consumedEvent)
        UpdateLabel();
    if (eventData.Get())
        eventData->Use();
}

// The edit state is dropped here, so a finishing key sent this way does not deactivate the field
// by itself; Escape still sets m_WasCanceled.
void InputField::ProcessEvent(Ref<Event> e) { KeyPressed(std::move(e)); }

// Works in two stages: the key code is tried against the editing commands first, and a key that no
// command takes breaks out of the switch and is handled as a typed character.
InputField::EditState InputField::KeyPressed(Ref<Event> e)
{
    const int32_t modifiers = int32_t(e->modifiers());
    const int32_t p = int32_t(platform());
    // Shortcuts use the command key on these platform values and the control key on the others.
    const bool commandPlatform = p == 0 || p == 1 || p == 3;
    const bool ctrl = (modifiers & (commandPlatform ? kCommand : kControl)) != 0;
    const bool shift = (modifiers & kShift) != 0;
    const bool alt = (modifiers & kAlt) != 0;
    // Alt must be up as well, because AltGr can arrive as control plus alt and should still type
    // its character.
    const bool ctrlOnly = ctrl && !alt && !shift;

    switch (int32_t(e->keyCode()))
    {
    case kBackspace: Backspace(); return EditState::Continue;
    case kDelete: ForwardSpace(); return EditState::Continue;
    case kHome: MoveTextStart(shift); return EditState::Continue;
    case kEnd: MoveTextEnd(shift); return EditState::Continue;
    case kKeyA:
        if (ctrlOnly)
        {
            SelectAll();
            return EditState::Continue;
        }
        break;
    case kKeyC:
        if (ctrlOnly)
        {
            set_clipboard(GetSelectedString());
            return EditState::Continue;
        }
        break;
    case kKeyV:
        if (ctrlOnly)
        {
            Append(clipboard());
            return EditState::Continue;
        }
        break;
    case kKeyX:
        if (ctrlOnly)
        {
            // The copy has to come before Delete, which removes the selected text. Delete raises
            // no change event itself, so it is sent here.
            set_clipboard(GetSelectedString());
            Delete();
            SendOnValueChanged();
            UpdateLabel();
            return EditState::Continue;
        }
        break;
    case kLeftArrow: MoveLeft(shift, ctrl); return EditState::Continue;
    case kRightArrow: MoveRight(shift, ctrl); return EditState::Continue;
    case kUpArrow: MoveUp(shift); return EditState::Continue;
    case kDownArrow: MoveDown(shift); return EditState::Continue;
    case kReturn:
    case kKeypadEnter:
        // In MultiLineNewline the key goes on to the character stage and inserts a line break; in
        // the other line types it ends editing.
        if (m_LineType != LineType::MultiLineNewline)
            return EditState::Finish;
        break;
    case kEscape: m_WasCanceled = true; return EditState::Finish;
    default: break;
    }

    char16_t c = e->character();
    // A single-line field swallows the tab instead of storing it.
    if (!multiLine() && c == u'\t')
        return EditState::Continue;
    // Both codes become a newline, so typed line breaks are stored in one form.
    if (c == 3 || c == u'\r')
        c = u'\n';
    if (IsValidChar(c))
        Append(c);
    // No character with an open composition means an input method is still composing, so the label
    // is redrawn to follow it.
    if (c == 0 && CompositionLength() > 0)
        UpdateLabel();
    return EditState::Continue;
}

bool InputField::IsValidChar(char16_t c)
{
    if (c == 127)
        return false;
    // These two are accepted before the font is asked, as a font need not have glyphs for them.
    // Other characters need a text component whose font has them.
    if (c == u'\t' || c == u'\n')
        return true;
    Ref<Font> font = m_TextComponent != nullptr ? m_TextComponent->font() : nullptr;
    return font != nullptr && font->HasCharacter(c);
}

// Feeds a string, such as pasted text, through the single-character Append, so validation and the
// character limit apply to each unit and a change event follows each insertion. Units below space
// are dropped: "a", newline, "b" goes in as "ab".
void InputField::Append(Ref<System::String> input)
{
    if (!InPlaceEditing())
        return;
    for (char16_t c : View(input))
        if (c >= u' ')
            Append(c);
}

void InputField::Append(char16_t input)
{
    if (!InPlaceEditing())
        return;
    // A script callback takes precedence over the built-in rules; they are not combined. Either
    // may replace the character, or refuse it by returning 0. Both see the text and caret as they
    // are before Insert removes the selection.
    if (m_OnValidateInput.Get())
        input = m_OnValidateInput->Invoke(text(), caretPositionInternal(), input);
    else if (m_CharacterValidation != CharacterValidation::None)
        input = Validate(text(), caretPositionInternal(), input);
    if (input == 0)
        return;
    Insert(input);
}

void InputField::Insert(char16_t c)
{
    // Removing the selection first makes room under the limit: with a limit of 5 and two of five
    // characters selected, the length drops to 3 and the new character fits.
    Delete();
    const std::u16string_view current = TextView();
    // A limit of zero or less means no limit.
    if (m_CharacterLimit > 0 && int32_t(current.size()) >= m_CharacterLimit)
        return;
    // Clamped to the text, since substr throws when its start is past the end.
    const size_t at = std::min(size_t(std::max(m_CaretPosition, 0)), current.size());
    // The new text is built in its own buffer because current is just a view of the text that
    // StoreText replaces. With "abc" and the caret at 1, inserting 'x' gives "axbc" and both
    // carets move to 2.
    std::u16string inserted(current.substr(0, at));
    inserted.push_back(c);
    inserted.append(current.substr(at));
    StoreText(inserted);
    const int32_t next = caretPositionInternal() + 1;
    set_caretSelectPositionInternal(next);
    set_caretPositionInternal(next);
    SendOnValueChanged();
}

// Removes the text between the two carets, whichever comes first, and leaves both at the lower
// one. With "hello", anchor 4 and focus 1, the result is "ho" and the anchor moves to 1. It sends
// no change event and does not refresh the label; callers do that as needed.
void InputField::Delete()
{
    const int32_t anchor = caretPositionInternal(), focus = caretSelectPositionInternal();
    if (anchor == focus)
        return;
    const std::u16string_view current = TextView();
    const size_t from = std::min(size_t(std::max(std::min(anchor, focus), 0)), current.size());
    const size_t to = std::min(size_t(std::max(std::max(anchor, focus), 0)), current.size());
    std::u16string kept(current.substr(0, from));
    kept.append(current.substr(to));
    StoreText(kept);
    if (anchor < focus)
        set_caretSelectPositionInternal(anchor);
    else
        set_caretPositionInternal(focus);
}

void InputField::Backspace()
{
    if (hasSelection())
        Delete();
    else
    {
        const int32_t anchor = caretPositionInternal();
        const std::u16string_view current = TextView();
        // With nothing before the caret the method returns early, so no change event is sent for
        // an unchanged text.
        if (anchor <= 0 || size_t(anchor) > current.size())
            return;
        std::u16string kept(current.substr(0, size_t(anchor - 1)));
        kept.append(current.substr(size_t(anchor)));
        StoreText(kept);
        set_caretSelectPositionInternal(anchor - 1);
        set_caretPositionInternal(anchor - 1);
    }
    SendOnValueChanged();
    UpdateLabel();
}

void InputField::ForwardSpace()
{
    if (hasSelection())
        Delete();
    else
    {
        const int32_t anchor = caretPositionInternal();
        const std::u16string_view current = TextView();
        if (anchor < 0 || size_t(anchor) >= current.size())
            return;
        // The unit after the caret goes, so the caret positions stay valid and are not touched.
        std::u16string kept(current.substr(0, size_t(anchor)));
        kept.append(current.substr(size_t(anchor) + 1));
        StoreText(kept);
    }
    SendOnValueChanged();
    UpdateLabel();
}

void InputField::SelectAll()
{
    Ref<System::String> current = text();
    // The anchor goes to the end and the focus to the start, so a following shift move adjusts the
    // selection from its start.
    set_caretPositionInternal(current.Get() ? current->Length() : 0);
    set_caretSelectPositionInternal(0);
}

Ref<System::String> InputField::GetSelectedString()
{
    if (!hasSelection())
        return System::String::Empty();
    const std::u16string_view current = View(text());
    // The range is half open and independent of selection direction: carets 4 and 1 in "hello"
    // give from 1 and to 4, which is "ell".
    const size_t from = std::min(size_t(std::max(std::min(caretPositionInternal(), caretSelectPositionInternal()), 0)), current.size());
    const size_t to = std::min(size_t(std::max(std::max(caretPositionInternal(), caretSelectPositionInternal()), 0)), current.size());
    return System::String::New(current.substr(from, to - from));
}

// Returns the position just after the next separator, or the text length if there is none. With
// focus 0 and a separator at index 3, the search starts at 1 and returns 4.
int32_t InputField::FindtNextWordBegin()
{
    const std::u16string_view current = View(text());
    const int32_t length = int32_t(current.size());
    const int32_t start = caretSelectPositionInternal() + 1;
    if (start >= length)
        return length;
    const size_t found = current.find_first_of(std::u16string_view(kSeparators, std::size(kSeparators)), size_t(start));
    return found == std::u16string_view::npos ? length : int32_t(found) + 1;
}

int32_t InputField::FindtPrevWordBegin()
{
    // Starting two units back skips a separator right before the caret, so repeated moves keep
    // advancing. With a lone separator at 3, focus 7 searches from 5 and returns 4; focus 4 then
    // searches from 2 and returns 0.
    const int32_t start = caretSelectPositionInternal() - 2;
    if (start < 0)
        return 0;
    const std::u16string_view current = View(text());
    const size_t found = current.find_last_of(std::u16string_view(kSeparators, std::size(kSeparators)), size_t(start));
    return found == std::u16string_view::npos ? 0 : int32_t(found) + 1;
}

void InputField::MoveTextStart(bool shift)
{
    // Shift moves just the focus, so the text between it and the anchor becomes selected. Without
    // shift both carets end up together and no selection remains.
    if (shift)
        set_caretSelectPositionInternal(0);
    else
    {
        set_caretPositionInternal(0);
        set_caretSelectPositionInternal(caretPositionInternal());
    }
    UpdateLabel();
}

void InputField::MoveTextEnd(bool shift)
{
    Ref<System::String> current = text();
    const int32_t position = current.Get() ? current->Length() : 0;
    if (shift)
        set_caretSelectPositionInternal(position);
    else
    {
        set_caretPositionInternal(position);
        set_caretSelectPositionInternal(caretPositionInternal());
    }
    UpdateLabel();
}

void InputField::MoveLeft(bool shift, bool ctrl)
{
    // Without shift, an existing selection collapses to its left edge and the key press is spent
    // on that; the caret takes no further step.
    if (hasSelection() && !shift)
    {
        const int32_t start = std::min(caretPositionInternal(), caretSelectPositionInternal());
        set_caretPositionInternal(start);
        set_caretSelectPositionInternal(start);
        return;
    }
    // Steps are measured from the focus, the moving end, so shift can grow or shrink the selection
    // while the anchor stays put.
    const int32_t position = ctrl ? FindtPrevWordBegin() : caretSelectPositionInternal() - 1;
    set_caretSelectPositionInternal(position);
    if (!shift)
        set_caretPositionInternal(caretSelectPositionInternal());
}

void InputField::MoveRight(bool shift, bool ctrl)
{
    // Mirror of MoveLeft: the selection collapses to its right edge and the move ends there.
    if (hasSelection() && !shift)
    {
        const int32_t end = std::max(caretPositionInternal(), caretSelectPositionInternal());
        set_caretPositionInternal(end);
        set_caretSelectPositionInternal(end);
        return;
    }
    const int32_t position = ctrl ? FindtNextWordBegin() : caretSelectPositionInternal() + 1;
    set_caretSelectPositionInternal(position);
    if (!shift)
        set_caretPositionInternal(caretSelectPositionInternal());
}

void InputField::MoveUp(bool shift, bool goToFirstChar)
{
    // Unlike in MoveLeft, collapsing does not end the move; the caret goes on from the selection's
    // start to the line above.
    if (hasSelection() && !shift)
    {
        const int32_t start = std::min(caretPositionInternal(), caretSelectPositionInternal());
        set_caretPositionInternal(start);
        set_caretSelectPositionInternal(start);
    }
    // A single-line field has no line above, so the caret goes to the start of the text.
    const int32_t position = multiLine() ? LineUpCharacterPosition(caretSelectPositionInternal(), goToFirstChar) : 0;
    set_caretSelectPositionInternal(position);
    if (!shift)
        set_caretPositionInternal(caretSelectPositionInternal());
}

void InputField::MoveDown(bool shift, bool goToLastChar)
{
    if (hasSelection() && !shift)
    {
        const int32_t end = std::max(caretPositionInternal(), caretSelectPositionInternal());
        set_caretPositionInternal(end);
        set_caretSelectPositionInternal(end);
    }
    Ref<System::String> current = text();
    const int32_t length = current.Get() ? current->Length() : 0;
    // A single-line field goes to the end of the text instead.
    const int32_t position = multiLine() ? LineDownCharacterPosition(caretSelectPositionInternal(), goToLastChar) : length;
    set_caretSelectPositionInternal(position);
    if (!shift)
        set_caretPositionInternal(caretSelectPositionInternal());
}

// Finds the caret position in the line above that best keeps the horizontal place: the first
// character whose cursor x is at or beyond the current one. It relies on the generator's layout,
// and a position outside the laid-out characters gives 0.
int32_t InputField::LineUpCharacterPosition(int32_t originalPos, bool goToFirstChar)
{
    Ref<TextGenerator> gen = cachedInputTextGenerator();
    TextGenerator::CharacterList& characters = *gen->characters();
    TextGenerator::LineList& lines = *gen->lines();
    if (originalPos >= gen->characterCountVisible() || originalPos >= characters.Count())
        return 0;
    const float x = characters[originalPos].cursorPos.x;
    const int32_t originLine = DetermineCharacterLine(originalPos, gen);
    // On the top line the caret either jumps to the start or stays, as the caller chose.
    if (originLine - 1 < 0 || originLine >= lines.Count())
        return goToFirstChar ? 0 : originalPos;
    // This is the last index of the line above. If lines start at 0 and 6, it is 5; indices 0 to 4
    // are scanned, and 5 is returned when none reaches x, which keeps the caret off its own line.
    const int32_t endCharIdx = lines[originLine].startCharIdx - 1;
    for (int32_t i = lines[originLine - 1].startCharIdx; i < endCharIdx && i < characters.Count(); ++i)
        if (characters[i].cursorPos.x >= x)
            return i;
    return endCharIdx;
}

int32_t InputField::LineDownCharacterPosition(int32_t originalPos, bool goToLastChar)
{
    Ref<TextGenerator> gen = cachedInputTextGenerator();
    TextGenerator::CharacterList& characters = *gen->characters();
    TextGenerator::LineList& lines = *gen->lines();
    const int32_t length = int32_t(View(text()).size());
    // A position past the laid-out characters maps to the end of the text, where
    // LineUpCharacterPosition uses the start.
    if (originalPos >= gen->characterCountVisible() || originalPos >= characters.Count())
        return length;
    const float x = characters[originalPos].cursorPos.x;
    const int32_t originLine = DetermineCharacterLine(originalPos, gen);
    if (originLine + 1 >= lines.Count())
        return goToLastChar ? length : originalPos;
    // The scan covers the next line up to its end position, which is also the answer when that
    // line is too short to reach x.
    const int32_t endCharIdx = GetLineEndPosition(gen, originLine + 1);
    for (int32_t i = lines[originLine + 1].startCharIdx; i < endCharIdx && i < characters.Count(); ++i)
        if (characters[i].cursorPos.x >= x)
            return i;
    return endCharIdx;
}

// Applies the built-in rule to one typed character and returns it, possibly with its case changed,
// or 0 to refuse it. A disabled field lets the character through unchanged.
char16_t InputField::Validate(Ref<System::String> text, int32_t pos, char16_t ch)
{
    if (m_CharacterValidation == CharacterValidation::None || !enabled())
        return ch;
    const std::u16string_view t = View(text);
    const int32_t length = int32_t(t.size());
    // Needs non-empty text, as the clamp would otherwise have its upper bound below its lower one.
    // At the end of "Ann", index 3 clamps to 2 and reads the last 'n'.
    auto at = [&](int32_t index) { return t[size_t(std::clamp(index, 0, length - 1))]; };
    switch (m_CharacterValidation)
    {
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal:
        // Nothing may go in front of a leading minus: with "-12" and the caret at 0, '5' is
        // refused.
        if (pos == 0 && length > 0 && t[0] == u'-')
            return 0;
        if (ch >= u'0' && ch <= u'9')
            return ch;
        if (ch == u'-' && pos == 0)
            return ch;
        // Decimal allows one point in the whole text, so "1.5" refuses another.
        if (ch == u'.' && m_CharacterValidation == CharacterValidation::Decimal && t.find(u'.') == t.npos)
            return ch;
        return 0;
    case CharacterValidation::Alphanumeric: return IsAsciiAlphanumeric(ch) ? ch : char16_t(0);
    case CharacterValidation::Name:
    {
        // Empty text acts as if a space came before and a newline after, so a first letter is
        // capitalised.
        const char16_t prev = length > 0 ? at(pos) : u' ';
        const char16_t next = length > 0 ? at(pos + 1) : u'\n';
        if (IsLetter(ch))
        {
            // Typing at the end, 'l' after "Ann " becomes 'L', and 'B' after "Ann" becomes 'b'.
            // After an apostrophe a capital is kept, so "O'" accepts 'B' unchanged.
            if (IsLower(ch) && prev == u' ')
                return MapCase(ch, true);
            if (IsUpper(ch) && prev != u' ' && prev != u'\'')
                return MapCase(ch, false);
            return ch;
        }
        // One apostrophe is allowed in the whole text, and not beside a space.
        if (ch == u'\'')
            return prev != u' ' && prev != u'\'' && next != u'\'' && t.find(u'\'') == t.npos ? ch : char16_t(0);
        // Refuses doubled spaces and a space next to an apostrophe.
        if (ch == u' ')
            return prev != u' ' && prev != u'\'' && next != u' ' && next != u'\'' ? ch : char16_t(0);
        return 0;
    }
    case CharacterValidation::EmailAddress:
        if (IsAsciiAlphanumeric(ch))
            return ch;
        if (ch == u'@')
            return t.find(u'@') == t.npos ? ch : char16_t(0);
        if (kEmailSpecialCharacters.find(ch) != kEmailSpecialCharacters.npos)
            return ch;
        if (ch == u'.')
        {
            // Answered first because the lookups below need at least one character.
            if (length == 0)
                return ch;
            return at(pos) != u'.' && at(pos + 1) != u'.' ? ch : char16_t(0);
        }
        return 0;
    case CharacterValidation::None: break;
    }
    return ch;
}

// Reads the system clipboard through a temporary text editor: Paste puts the clipboard text into
// its content, which is then returned.
Ref<System::String> InputField::clipboard()
{
    Ref<TextEditor> editor = MakeRef<TextEditor>();
    editor->Paste();
    return editor->content->text();
}

void InputField::set_clipboard(Ref<System::String> value)
{
    Ref<TextEditor> editor = MakeRef<TextEditor>();
    // The content must be in place before Copy, which takes its text from this editor.
    editor->content = GUIContent::New(std::move(value));
    editor->OnFocus();
    editor->Copy();
}
} // namespace DivivUvozev::UI
