/*
 * Holds a field's text, caret and selection and drives its focus, touch keyboard and label.
 * Select, click and submit only set m_ShouldActivateNextUpdate; LateUpdate then takes the focus,
 * and DeactivateInputField gives it up and raises the end-edit event. While a touch keyboard is in
 * use, LateUpdate also copies its text back through validation and the character limit. Text
 * changes made here go on to UpdateLabel, which shows the visible part of the text in the text
 * component and marks the caret geometry dirty.
 */
#include "ScriptAPI/UI/Controls/InputField.h"
#include <algorithm>
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/EventSystems/EventSystem.h"
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/UIBase/SetPropertyUtility.h"
#include "ScriptAPI/UI/Core/CanvasUpdateRegistry.h"

namespace DivivUvozev::UI
{
namespace
{
bool IsNullOrEmpty(const Ref<System::String>& s) { return !s.Get() || s->Length() == 0; }
// Two nulls are equal, but a null and an empty string are not.
bool SameString(const Ref<System::String>& a, const Ref<System::String>& b)
{
    if (!a.Get() || !b.Get())
        return a.Get() == b.Get();
    return a->Equals(b.Get());
}
} // namespace

// The state pointer is stored as it is and not freed here, so the caller must keep its target
// alive for as long as the callback can run.
Ref<InputField::OnValidateInput> InputField::OnValidateInput::New(Function function, void* state)
{
    Ref<OnValidateInput> callback = MakeRef<OnValidateInput>();
    callback->m_Function = function;
    callback->m_State = state;
    return callback;
}

InputField::InputField()
    : m_EndEdit(MakeRef<SubmitEvent>()),
      m_OnValueChange(MakeRef<OnChangeEvent>()),
      m_Text(System::String::Empty()),
      m_Vbo(MakeRef<System::Collections::Generic::List<UIVertex>>()),
      m_OriginalText(System::String::Empty()),
      m_ProcessingEvent(MakeRef<Event>())
{
}

// A subset of the platforms in KeyboardSupported. Only on these does the stored m_HideMobileInput
// count; elsewhere shouldHideMobileInput answers true.
bool InputField::MobileInputPlatform()
{
    const int32_t p = int32_t(platform());
    return p == 8 || p == 11 || p == 22;
}

// Decides whether focusing opens a touch keyboard, and whether text() may read from one.
bool InputField::KeyboardSupported()
{
    const int32_t p = int32_t(platform());
    return p == 8 || p == 11 || p == 21 || p == 22 || p == 23;
}

// Length of the input method's text that is displayed at the caret but is not yet part of m_Text.
// While it is non-zero the public caret setters do nothing, and the internal ones subtract it.
int32_t InputField::CompositionLength()
{
    if (!InPlaceEditing())
        return 0;
    Ref<System::String> composition = Input::compositionString();
    return composition.Get() ? composition->Length() : 0;
}

std::u16string_view InputField::TextView() { return m_Text.Get() ? m_Text->View() : std::u16string_view(); }
void InputField::StoreText(std::u16string_view value) { m_Text = System::String::New(value); }

// The length itself is allowed, as the place after the last character: for "abc", -1 becomes 0 and
// 9 becomes 3. The length is that of text(), so an active keyboard's string sets the limit.
int32_t InputField::ClampPos(int32_t pos)
{
    Ref<System::String> current = text();
    const int32_t length = current.Get() ? current->Length() : 0;
    return std::clamp(pos, 0, length);
}

Ref<System::String> InputField::text()
{
    // While the touch keyboard is active its string is the current one; m_Text may lag behind
    // until LateUpdate copies it over.
    if (m_Keyboard != nullptr && m_Keyboard->active() && KeyboardSupported())
        return m_Keyboard->text();
    return m_Text;
}

// A missing value is stored as the empty string: every later step reads its length.
void InputField::set_text(Ref<System::String> value)
{
    if (!value.Get())
        value = System::String::Empty();
    // Compared with text(), so an active keyboard's content counts as the old value. An equal
    // string raises no change event and leaves the label alone.
    if (SameString(text(), value))
        return;
    m_Text = value;
    // The keyboard is updated before the event, because SendOnValueChanged passes on text(), which
    // may come from the keyboard.
    if (m_Keyboard != nullptr)
        m_Keyboard->set_text(m_Text);
    // Replacing "hello", with the caret at 5, by "hi" moves the caret and the selection end to 2.
    if (m_CaretPosition > m_Text->Length())
        m_CaretPosition = m_CaretSelectPosition = m_Text->Length();
    SendOnValueChanged();
    UpdateLabel();
}

void InputField::set_caretBlinkRate(float value)
{
    // Plain ==: a NaN rate stored again still counts as a change.
    if (m_CaretBlinkRate == value)
        return;
    m_CaretBlinkRate = value;
    if (m_AllowInput)
        SetCaretActive();
}

void InputField::set_textComponent(Ref<Text> value) { SetPropertyUtility::SetClass(m_TextComponent, std::move(value)); }
void InputField::set_placeholder(Ref<Graphic> value) { SetPropertyUtility::SetClass(m_Placeholder, std::move(value)); }
void InputField::set_selectionColor(Color value) { SetPropertyUtility::SetColor(m_SelectionColor, value); }
void InputField::set_onEndEdit(Ref<SubmitEvent> value) { SetPropertyUtility::SetClass(m_EndEdit, std::move(value)); }
void InputField::set_onValueChange(Ref<OnChangeEvent> value) { SetPropertyUtility::SetClass(m_OnValueChange, std::move(value)); }
void InputField::set_onValidateInput(Ref<OnValidateInput> value)
{
    SetPropertyUtility::SetClass(m_OnValidateInput, std::move(value));
}
void InputField::set_characterLimit(int32_t value) { SetPropertyUtility::SetStruct(m_CharacterLimit, value); }
void InputField::set_asteriskChar(char16_t value) { SetPropertyUtility::SetStruct(m_AsteriskChar, value); }

void InputField::set_contentType(ContentType value)
{
    // A new content type overwrites the input type, keyboard type and validation, and often the
    // line type, so individual settings have to be made after it.
    if (SetPropertyUtility::SetStruct(m_ContentType, value))
        EnforceContentType();
}

void InputField::set_lineType(LineType value)
{
    // Standard and Autocorrected leave the line type free (setsLine is false in their rows). With
    // other content types a line type set by hand turns the field into a Custom one.
    if (SetPropertyUtility::SetStruct(m_LineType, value))
        SetToCustomIfContentTypeIsNot({ContentType::Standard, ContentType::Autocorrected});
}

void InputField::set_inputType(InputType value)
{
    // A setting made by hand may no longer match the preset, so the content type becomes Custom,
    // which EnforceContentType leaves untouched.
    if (SetPropertyUtility::SetStruct(m_InputType, value))
        SetToCustom();
}

void InputField::set_keyboardType(TouchScreenKeyboardType value)
{
    if (SetPropertyUtility::SetStruct(m_KeyboardType, value))
        SetToCustom();
}

void InputField::set_characterValidation(CharacterValidation value)
{
    if (SetPropertyUtility::SetStruct(m_CharacterValidation, value))
        SetToCustom();
}

bool InputField::shouldHideMobileInput() { return MobileInputPlatform() ? m_HideMobileInput : true; }
void InputField::set_shouldHideMobileInput(bool value) { SetPropertyUtility::SetStruct(m_HideMobileInput, value); }

void InputField::set_caretPosition(int32_t value)
{
    // Both ends are set to the same place, which leaves an empty selection. During a composition
    // both calls are ignored, so the ends can't drift apart.
    set_selectionAnchorPosition(value);
    set_selectionFocusPosition(value);
}

void InputField::set_selectionAnchorPosition(int32_t value)
{
    if (CompositionLength() != 0)
        return;
    m_CaretPosition = ClampPos(value);
}

void InputField::set_selectionFocusPosition(int32_t value)
{
    if (CompositionLength() != 0)
        return;
    m_CaretSelectPosition = ClampPos(value);
}

// The value counts the composition text while the stored position does not: with 2 composed
// characters, 5 is stored as 3.
void InputField::set_caretPositionInternal(int32_t value) { m_CaretPosition = ClampPos(value - CompositionLength()); }
void InputField::set_caretSelectPositionInternal(int32_t value)
{
    m_CaretSelectPosition = ClampPos(value - CompositionLength());
}

Ref<TextGenerator> InputField::cachedInputTextGenerator()
{
    // Created on first use and then kept, so callers share one generator and its last layout.
    if (!m_InputTextCache.Get())
        m_InputTextCache = TextGenerator::New();
    return m_InputTextCache;
}

void InputField::SetToCustom()
{
    if (m_ContentType != ContentType::Custom)
        m_ContentType = ContentType::Custom;
}

void InputField::SetToCustomIfContentTypeIsNot(std::initializer_list<ContentType> allowed)
{
    if (std::find(allowed.begin(), allowed.end(), m_ContentType) == allowed.end())
        SetToCustom();
}

void InputField::EnforceContentType()
{
    using K = TouchScreenKeyboardType;
    struct Row
    {
        bool setsLine;
        InputType input;
        K keyboard;
        CharacterValidation validation;
    };
    using V = CharacterValidation;
    // Indexed by the numeric value of ContentType, so the rows must stay in the order of the enum.
    // A row with setsLine false keeps the current line type; the others force a single line.
    static const Row rows[] = {
        {false, InputType::Standard, K::Default, V::None},                 // Standard
        {false, InputType::AutoCorrect, K::Default, V::None},              // Autocorrected
        {true, InputType::Standard, K::NumberPad, V::Integer},             // IntegerNumber
        {true, InputType::Standard, K::NumbersAndPunctuation, V::Decimal}, // DecimalNumber
        {true, InputType::Standard, K::ASCIICapable, V::Alphanumeric},     // Alphanumeric
        {true, InputType::Standard, K::Default, V::Name},                  // Name
        {true, InputType::Standard, K::EmailAddress, V::EmailAddress},     // EmailAddress
        {true, InputType::Password, K::Default, V::None},                  // Password
        {true, InputType::Password, K::NumberPad, V::Integer},             // Pin
    };
    const int32_t index = int32_t(m_ContentType);
    if (index < 0 || index >= int32_t(std::size(rows)))
        return; // Custom keeps every setting
    const Row& row = rows[index];
    if (row.setsLine)
        m_LineType = LineType::SingleLine;
    m_InputType = row.input;
    m_KeyboardType = row.keyboard;
    m_CharacterValidation = row.validation;
}

void InputField::SendOnValueChanged()
{
    if (m_OnValueChange.Get())
        m_OnValueChange->Invoke(text());
}

void InputField::SendOnSubmit()
{
    // Passes the stored text. After a cancel DeactivateInputField has already put the original
    // text back, so listeners receive that.
    if (m_EndEdit.Get())
        m_EndEdit->Invoke(m_Text);
}

void InputField::ActivateInputField()
{
    // A request made while one of these conditions fails is dropped, not kept for later.
    if (m_TextComponent == nullptr || m_TextComponent->font() == nullptr || !IsActive() || !IsInteractable())
        return;
    // The field still has focus but its keyboard was closed: the same keyboard is opened again
    // with the stored text. LateUpdate then finds the field focused and merely clears the flag.
    if (isFocused() && m_Keyboard != nullptr && !m_Keyboard->active())
    {
        m_Keyboard->set_active(true);
        m_Keyboard->set_text(m_Text);
    }
    m_ShouldActivateNextUpdate = true;
}

void InputField::ActivateInputFieldInternal()
{
    // Selects the object only if it isn't selected yet, so activating from a select event doesn't
    // select it a second time.
    if (Ref<EventSystems::EventSystem> system = EventSystems::EventSystem::current(); system != nullptr)
        if (system->currentSelectedGameObject() != gameObject())
            system->SetSelectedGameObject(gameObject());
    if (KeyboardSupported())
    {
        if (Input::touchSupported())
            TouchScreenKeyboard::set_hideInput(shouldHideMobileInput());
        const bool password = m_InputType == InputType::Password;
        m_Keyboard = TouchScreenKeyboard::New(m_Text, m_KeyboardType, password ? false : m_InputType == InputType::AutoCorrect,
                                              multiLine(), password, false, System::String::Empty());
    }
    else
    {
        Input::set_imeCompositionMode(IMECompositionMode::On);
        OnFocus();
    }
    m_AllowInput = true;
    // Taken when focus starts; DeactivateInputField returns to it after a cancel.
    m_OriginalText = text();
    // Reset for each focus, or an earlier cancel would also undo this edit.
    m_WasCanceled = false;
    SetCaretVisible();
    UpdateLabel();
}

void InputField::DeactivateInputField()
{
    // Deselecting and disabling both lead here; this check keeps the end-edit event to one per
    // focus.
    if (!m_AllowInput)
        return;
    m_HasDoneFocusTransition = false;
    // Cleared before the events below are raised, so a listener that deselects the field returns
    // at the check above instead of ending the edit twice.
    m_AllowInput = false;
    if (m_TextComponent != nullptr && IsInteractable())
    {
        // Goes through set_text, so if the text differs, listeners get a change event with the
        // original text before the end-edit event.
        if (m_WasCanceled)
            set_text(m_OriginalText);
        if (m_Keyboard != nullptr)
        {
            m_Keyboard->set_active(false);
            m_Keyboard = nullptr;
        }
        m_CaretPosition = m_CaretSelectPosition = 0;
        // Raised after the keyboard is dropped and the caret reset, so listeners meet a field that
        // has already stopped taking input.
        SendOnSubmit();
        Input::set_imeCompositionMode(IMECompositionMode::Auto);
    }
    MarkGeometryAsDirty();
}

void InputField::LateUpdate()
{
    if (m_ShouldActivateNextUpdate)
    {
        if (!isFocused())
        {
            ActivateInputFieldInternal();
            // Cleared after the activation, not before: selecting the object in there can call
            // OnSelect, which sets the flag again and would cause another request next frame.
            m_ShouldActivateNextUpdate = false;
            return;
        }
        m_ShouldActivateNextUpdate = false;
    }
    // The rest serves the touch keyboard only. A field edited in place gets its changes from key
    // events instead.
    if (InPlaceEditing() || !isFocused())
        return;
    AssignPositioningIfNeeded();
    // A keyboard that is missing or closed ends the edit. The cancel flag has to be set before
    // OnDeselect, as DeactivateInputField reads it to choose between keeping and restoring the
    // text.
    if (m_Keyboard == nullptr || !m_Keyboard->active())
    {
        if (m_Keyboard != nullptr && m_Keyboard->wasCanceled())
            m_WasCanceled = true;
        OnDeselect(nullptr);
        return;
    }
    Ref<System::String> typed = m_Keyboard->text();
    const std::u16string_view val = typed.Get() ? typed->View() : std::u16string_view();
    // On any difference the whole string is filtered again from its start, not just the characters
    // that are new.
    if (val != TextView())
    {
        std::u16string kept;
        kept.reserve(val.size());
        for (char16_t c : val)
        {
            // Character code 3 and a carriage return both become a newline, so the submit test
            // below needs only one comparison.
            if (c == 3 || c == u'\r')
                c = u'\n';
            // The callback replaces the built-in validation when one is set. Each character is
            // judged against what was kept so far: if the 'a' in "1a2" is rejected by a 0, the '2'
            // is judged at position 1 after "1", and "12" is kept.
            if (m_OnValidateInput.Get())
                c = m_OnValidateInput->Invoke(System::String::New(kept), int32_t(kept.size()), c);
            else if (m_CharacterValidation != CharacterValidation::None)
                c = Validate(System::String::New(kept), int32_t(kept.size()), c);
            // A newline submits here instead of being stored: "ab", newline, "cd" keeps "ab" and
            // drops the rest. The test comes after validation, so a newline rejected there doesn't
            // submit.
            if (m_LineType == LineType::MultiLineSubmit && c == u'\n')
            {
                StoreText(kept);
                m_Keyboard->set_text(m_Text);
                OnDeselect(nullptr);
                return;
            }
            if (c != 0)
                kept.push_back(c);
        }
        // Applied to the filtered text, so rejected characters don't use up the limit: with a
        // limit of 3, "abcde" becomes "abc". A limit of 0 or less means none.
        if (m_CharacterLimit > 0 && int32_t(kept.size()) > m_CharacterLimit)
            kept.resize(size_t(m_CharacterLimit));
        StoreText(kept);
        // Both ends go to the end of the text. The clamp measures text(), which can still be the
        // keyboard's string, but kept is never longer than that, so nothing is cut off.
        set_caretPositionInternal(int32_t(kept.size()));
        set_caretSelectPositionInternal(int32_t(kept.size()));
        // Written back only when filtering changed something; the keyboard then shows what was
        // kept, and the next update sees no difference.
        if (kept != val)
            m_Keyboard->set_text(m_Text);
        SendOnValueChanged();
        UpdateLabel();
    }
    // The keyboard is tested for null again, because a change listener may have deactivated the
    // field and dropped it.
    if (m_Keyboard != nullptr && m_Keyboard->done())
    {
        if (m_Keyboard->wasCanceled())
            m_WasCanceled = true;
        OnDeselect(nullptr);
    }
}

void InputField::UpdateLabel()
{
    if (m_TextComponent == nullptr || m_TextComponent->font() == nullptr || m_PreventFontCallback)
        return;
    Ref<System::String> current = text();
    const std::u16string_view currentView = current.Get() ? current->View() : std::u16string_view();
    std::u16string full;
    Ref<System::String> composition = InPlaceEditing() ? Input::compositionString() : nullptr;
    if (!IsNullOrEmpty(composition))
    {
        // The composition is shown at the caret without touching m_Text: "abcd" with the caret at
        // 2 and a composition "X" is displayed as "abXcd". The position is forced into the
        // string's range first, as substr throws beyond its end.
        const size_t at = std::min(size_t(std::max(m_CaretPosition, 0)), currentView.size());
        full.assign(currentView.substr(0, at));
        full.append(composition->View());
        full.append(currentView.substr(at));
    }
    else
        full.assign(currentView);
    // Masked after the composition is inserted, so composed characters are hidden too. The length
    // stays the same, so caret indexes fit both strings.
    std::u16string shown = m_InputType == InputType::Password ? std::u16string(full.size(), m_AsteriskChar) : full;
    // Judged with the composition included, so the placeholder disappears as soon as composing
    // starts.
    if (m_Placeholder != nullptr)
        m_Placeholder->set_enabled(full.empty());
    // Without focus there is no window to keep from the last edit, so the range starts out as the
    // whole text.
    if (!m_AllowInput)
    {
        m_DrawStart = 0;
        m_DrawEnd = int32_t(TextView().size());
    }
    if (!full.empty())
    {
        Ref<RectTransform> rect = m_TextComponent->rectTransform();
        TextGenerationSettings settings = m_TextComponent->GetGenerationSettings(rect->rect().size());
        // The visible window is chosen from the layout of the full text, so characters outside the
        // rect have to be generated as well.
        settings.generateOutOfBounds = true;
        // Blocks re-entry: UpdateLabel is itself registered as a dirty callback on the text, and a
        // callback arriving during Populate would start over in the middle of this update.
        m_PreventFontCallback = true;
        Ref<TextGenerator> gen = cachedInputTextGenerator();
        gen->Populate(System::String::New(shown), settings);
        m_PreventFontCallback = false;
        // Needs the generator just filled, and settles m_DrawStart and m_DrawEnd, which are read
        // right below.
        SetDrawRangeToContainCaretPosition(gen, caretSelectPositionInternal());
        // Both ends are limited to the string, and an empty or reversed range gives an empty
        // label. A range of 2 to 5 shows "cde" out of "abcdefg".
        const size_t from = std::min(size_t(std::max(m_DrawStart, 0)), shown.size());
        const size_t to = std::min(size_t(std::max(m_DrawEnd, 0)), shown.size());
        shown = to > from ? shown.substr(from, to - from) : std::u16string();
        SetCaretVisible();
    }
    m_TextComponent->set_text(System::String::New(shown));
    MarkGeometryAsDirty();
}

void InputField::OnSelect(Ref<EventSystems::BaseEventData> eventData)
{
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnPointerClick(Ref<EventSystems::PointerEventData> eventData)
{
    if (eventData->button != EventSystems::PointerEventData::InputButton::Left)
        return;
    ActivateInputField();
}

void InputField::OnSubmit(Ref<EventSystems::BaseEventData>)
{
    if (!IsActive() || !IsInteractable() || isFocused())
        return;
    m_ShouldActivateNextUpdate = true;
}

void InputField::OnDeselect(Ref<EventSystems::BaseEventData> eventData)
{
    // Runs before the base class: it clears m_HasDoneFocusTransition, without which
    // DoStateTransition would turn the deselected look back into Highlighted.
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnPointerDown(Ref<EventSystems::PointerEventData> eventData)
{
    if (!MayDrag(eventData))
        return;
    if (Ref<EventSystems::EventSystem> system = EventSystems::EventSystem::current(); system != nullptr)
        system->SetSelectedGameObject(gameObject(), eventData);
    // Selecting the object only asks for focus, so this is still false on the press that focuses
    // the field. That press leaves the caret alone; later ones move it.
    const bool hadFocus = m_AllowInput;
    Selectable::OnPointerDown(eventData);
    // No keyboard is open, so the press only asks for focus and no caret is placed.
    if (!InPlaceEditing() && (m_Keyboard == nullptr || !m_Keyboard->active()))
    {
        OnSelect(eventData);
        return;
    }
    if (hadFocus)
    {
        const Vector2 local = ScreenToLocal(eventData->position);
        // The index found is relative to the visible part, so the window's start is added: 3 in a
        // window starting at 10 is character 13. The other end is then copied from this one, which
        // clears the selection.
        set_caretSelectPositionInternal(GetCharacterIndexFromPosition(local) + m_DrawStart);
        set_caretPositionInternal(caretSelectPositionInternal());
    }
    UpdateLabel();
    eventData->Use();
}

void InputField::DoStateTransition(SelectionState state, bool instant)
{
    // The first Pressed state passes and sets the flag; after that each state is shown as
    // Highlighted, until DeactivateInputField clears the flag. A focused field thus keeps its look
    // while the pointer comes and goes.
    if (m_HasDoneFocusTransition)
        state = SelectionState::Highlighted;
    else if (state == SelectionState::Pressed)
        m_HasDoneFocusTransition = true;
    Selectable::DoStateTransition(state, instant);
}

// Uses m_TextComponent without a null check; the callers OnEnable and OnDisable test it first.
void InputField::RegisterTextCallbacks(bool add)
{
    // The actions are kept in fields so that removal passes the same objects that were added.
    // Removal drops them, so they are made again on the next enable.
    if (!m_MarkDirtyAction.Get())
    {
        m_MarkDirtyAction = Events::RuvovAction::New<&InputField::MarkGeometryAsDirty>(Ref<System::Object>(this));
        m_UpdateLabelAction = Events::RuvovAction::New<&InputField::UpdateLabel>(Ref<System::Object>(this));
    }
    if (add)
    {
        m_TextComponent->RegisterDirtyVerticesCallback(m_MarkDirtyAction);
        m_TextComponent->RegisterDirtyVerticesCallback(m_UpdateLabelAction);
    }
    else
    {
        m_TextComponent->UnregisterDirtyVerticesCallback(m_MarkDirtyAction);
        m_TextComponent->UnregisterDirtyVerticesCallback(m_UpdateLabelAction);
        // The actions hold this field: kept only while registered, so that a
        // disabled field is not its own owner.
        m_MarkDirtyAction = nullptr;
        m_UpdateLabelAction = nullptr;
    }
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    // m_Text is a serialized field, so the constructor's empty string may have been replaced; its
    // length is read just below.
    if (!m_Text.Get())
        m_Text = System::String::Empty();
    m_DrawStart = 0;
    m_DrawEnd = m_Text->Length();
    if (m_TextComponent != nullptr)
    {
        // Registered before the first UpdateLabel, so later changes to the text's vertices refresh
        // the label and caret.
        RegisterTextCallbacks(true);
        UpdateLabel();
    }
}

void InputField::OnDisable()
{
    m_BlinkCoroutine = nullptr;
    // Disabling a focused field ends its edit like a deselect does, so the end-edit event can be
    // raised from here. It comes while the text callbacks are still registered.
    DeactivateInputField();
    if (m_TextComponent != nullptr)
        RegisterTextCallbacks(false);
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    // Handing over zero vertices empties the renderer, so nothing drawn by the field is left on
    // screen while it is disabled.
    if (m_CachedInputRenderer != nullptr)
        m_CachedInputRenderer->SetVertices(System::ArrayOf<UIVertex>(), 0);
    Selectable::OnDisable();
}

void InputField::SubmitEvent::DescribeScriptClass(ScriptRuntime::ClassBuilder<SubmitEvent>& b)
{
    b.Name("DivivUvozev.UI", "InputField/SubmitEvent")
        .Base<Events::RuvovEvent<Ref<System::String>>>()
        .Flags(ScriptRuntime::kClassSerializable);
}

void InputField::OnChangeEvent::DescribeScriptClass(ScriptRuntime::ClassBuilder<OnChangeEvent>& b)
{
    b.Name("DivivUvozev.UI", "InputField/OnChangeEvent")
        .Base<Events::RuvovEvent<Ref<System::String>>>()
        .Flags(ScriptRuntime::kClassSerializable);
}

void InputField::OnValidateInput::DescribeScriptClass(ScriptRuntime::ClassBuilder<OnValidateInput>& b)
{
    // Has no serializable flag, unlike the two events above; m_OnValidateInput is registered as
    // not serialized to match, so a callback has to be set again from code.
    b.Name("DivivUvozev.UI", "InputField/OnValidateInput");
}

void InputField::DescribeScriptClass(ScriptRuntime::ClassBuilder<InputField>& b)
{
    // In the chain below an attribute belongs to the field named before it, so a new field must go
    // after the attributes of the previous one.
    constexpr uint32_t kPrivate = ScriptRuntime::kFieldPrivate;
    // FormerlySerializedAs marks the fields also read under older names:
    // "text", "inputType", "asteriskChar", "keyboardType", "hideMobileInput",
    // "validation", "characterLimit", "m_OnSubmit" and "onSubmit",
    // "onValueChange", "onValidateInput", "selectionColor", "mValue".
    b.Name("DivivUvozev.UI", "InputField")
        .Base<Selectable>()
        .Implements<EventSystems::IUpdateSelectedHandler>()
        .Implements<EventSystems::IBeginDragHandler>()
        .Implements<EventSystems::IDragHandler>()
        .Implements<EventSystems::IEndDragHandler>()
        .Implements<EventSystems::IPointerClickHandler>()
        .Implements<EventSystems::ISubmitHandler>()
        .Implements<ICanvasElement>()
        .Attribute(AddComponentMenu::New(System::String::New("UI/Input Field"), 31))
        .Field("m_TextComponent", &InputField::m_TextComponent, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_Placeholder", &InputField::m_Placeholder, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_ContentType", &InputField::m_ContentType, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_InputType", &InputField::m_InputType, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_AsteriskChar", &InputField::m_AsteriskChar, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_KeyboardType", &InputField::m_KeyboardType, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_LineType", &InputField::m_LineType, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_HideMobileInput", &InputField::m_HideMobileInput, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_CharacterValidation", &InputField::m_CharacterValidation, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_CharacterLimit", &InputField::m_CharacterLimit, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_EndEdit", &InputField::m_EndEdit, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_OnValueChange", &InputField::m_OnValueChange, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_OnValidateInput", &InputField::m_OnValidateInput, kPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("m_SelectionColor", &InputField::m_SelectionColor, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_Text", &InputField::m_Text, ScriptRuntime::kFieldFamily)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_CaretBlinkRate", &InputField::m_CaretBlinkRate, kPrivate)
        .Attribute<SerializeField>()
        .Method<&InputField::OnEnable>("OnEnable")
        .Method<&InputField::OnDisable>("OnDisable")
        .Method<&InputField::LateUpdate>("LateUpdate")
        .Method<&InputField::Rebuild>("Rebuild")
        .Method<&InputField::MarkGeometryAsDirty>("MarkGeometryAsDirty")
        .Method<&InputField::UpdateLabel>("UpdateLabel")
        .Method<&InputField::CaretBlink>("CaretBlink")
        .Method<&InputField::MouseDragOutsideRect>("MouseDragOutsideRect");
}
} // namespace DivivUvozev::UI
