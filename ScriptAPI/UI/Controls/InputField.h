/*
 * Turns pointer drags and key events into two indices into the text: m_CaretPosition is the end of
 * the selection that stays put, m_CaretSelectPosition the end that moves, and equal indices mean a
 * plain caret. The window from m_DrawStart to m_DrawEnd relates those indices to the characters on
 * screen. Drawing goes from MarkGeometryAsDirty through the canvas registry to Rebuild and
 * UpdateGeometry, where OnFillVBO produces either the caret or the selection. Two coroutines, for
 * the blink and for drags outside the text, run as long as flags held here allow. The on-screen
 * keyboard is static, so the fields share one.
 */
#pragma once
// DivivUvozev.UI.InputField: the selectable control for entering text. It
// shows its value through a Text it rewrites (masked for passwords, windowed
// to the part around the caret), a placeholder while empty, and a caret or
// selection drawn on a caret object of its own. Where the platform has an
// on-screen keyboard it edits through it and copies the keyboard's text back
// every frame; elsewhere it edits in place from queued key events.
#include <array>
#include <string>
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Events/RuvovEvent.h"
#include "ScriptAPI/EventSystems/EventInterfaces.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/Input/TouchScreenKeyboard.h"
#include "ScriptAPI/UI/Controls/Selectable.h"
#include "ScriptAPI/UI/Core/ICanvasElement.h"
#include "ScriptAPI/UI/Core/Text.h"

namespace DivivUvozev::UI
{
class InputField : public Selectable,
                   public EventSystems::IUpdateSelectedHandler,
                   public EventSystems::IBeginDragHandler,
                   public EventSystems::IDragHandler,
                   public EventSystems::IEndDragHandler,
                   public EventSystems::IPointerClickHandler,
                   public EventSystems::ISubmitHandler,
                   public ICanvasElement
{
public:
    enum class ContentType : int32_t
    {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9,
    };
    enum class InputType : int32_t { Standard = 0, AutoCorrect = 1, Password = 2 };
    enum class CharacterValidation : int32_t { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };
    enum class LineType : int32_t { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    enum class EditState : int32_t { Continue = 0, Finish = 1 };

    class SubmitEvent : public Events::RuvovEvent<Ref<System::String>>
    {
    public:
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SubmitEvent>& b);
    };
    class OnChangeEvent : public Events::RuvovEvent<Ref<System::String>>
    {
    public:
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<OnChangeEvent>& b);
    };
    // (text, charIndex, addedChar) -> the character to insert; 0 rejects it.
    class OnValidateInput : public System::Object
    {
    public:
        using Function = char16_t (*)(void* state, Ref<System::String> text, int32_t charIndex, char16_t addedChar);
        // The state pointer is stored raw and handed back to the function on each Invoke. Nothing
        // in this class frees it, so whoever supplies it must keep it alive as long as the
        // delegate can be called.
        static Ref<OnValidateInput> New(Function function, void* state = nullptr);
        // Calls through m_Function without testing it, so the delegate needs a function before its
        // first Invoke.
        char16_t Invoke(Ref<System::String> text, int32_t charIndex, char16_t addedChar)
        {
            return m_Function(m_State, std::move(text), charIndex, addedChar);
        }
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<OnValidateInput>& b);

    private:
        Function m_Function = nullptr;
        void* m_State = nullptr;
    };

    InputField();

    // The keyboard's text while it is open on a keyboard platform, else the stored text.
    Ref<System::String> text();
    // Stores without validation or limit; null stores the empty string.
    void set_text(Ref<System::String> value);
    // Focus here means that input is allowed, not merely that the event system has selected the
    // field. OnFillVBO draws nothing and CaretBlink ends once this turns false.
    bool isFocused() { return m_AllowInput; }
    float caretBlinkRate() { return m_CaretBlinkRate; }
    void set_caretBlinkRate(float value);
    Ref<Text> textComponent() { return m_TextComponent; }
    void set_textComponent(Ref<Text> value);
    Ref<Graphic> placeholder() { return m_Placeholder; }
    void set_placeholder(Ref<Graphic> value);
    Color selectionColor() { return m_SelectionColor; }
    void set_selectionColor(Color value);
    Ref<SubmitEvent> onEndEdit() { return m_EndEdit; }
    void set_onEndEdit(Ref<SubmitEvent> value);
    Ref<OnChangeEvent> onValueChange() { return m_OnValueChange; }
    void set_onValueChange(Ref<OnChangeEvent> value);
    Ref<OnValidateInput> onValidateInput() { return m_OnValidateInput; }
    void set_onValidateInput(Ref<OnValidateInput> value);
    int32_t characterLimit() { return m_CharacterLimit; }
    void set_characterLimit(int32_t value);
    char16_t asteriskChar() { return m_AsteriskChar; }
    void set_asteriskChar(char16_t value);
    ContentType contentType() { return m_ContentType; }
    void set_contentType(ContentType value);
    LineType lineType() { return m_LineType; }
    void set_lineType(LineType value);
    InputType inputType() { return m_InputType; }
    void set_inputType(InputType value);
    TouchScreenKeyboardType keyboardType() { return m_KeyboardType; }
    void set_keyboardType(TouchScreenKeyboardType value);
    CharacterValidation characterValidation() { return m_CharacterValidation; }
    void set_characterValidation(CharacterValidation value);
    // Both multi-line kinds count, so layout code such as DetermineCharacterLine treats them
    // alike; SingleLine alone takes the one-line path.
    bool multiLine() { return m_LineType == LineType::MultiLineNewline || m_LineType == LineType::MultiLineSubmit; }
    bool wasCanceled() { return m_WasCanceled; }
    bool shouldHideMobileInput();
    void set_shouldHideMobileInput(bool value);
    // Reports the moving end of the selection, not m_CaretPosition. With m_CaretPosition 2,
    // m_CaretSelectPosition 5 and no composition text, this gives 5 and selectionAnchorPosition
    // gives 2.
    int32_t caretPosition() { return m_CaretSelectPosition + CompositionLength(); }
    void set_caretPosition(int32_t value);
    int32_t selectionAnchorPosition() { return m_CaretPosition + CompositionLength(); }
    void set_selectionAnchorPosition(int32_t value);
    int32_t selectionFocusPosition() { return m_CaretSelectPosition + CompositionLength(); }
    void set_selectionFocusPosition(int32_t value);
    // The shared on-screen keyboard, none while closed.
    static Ref<TouchScreenKeyboard> keyboard() { return m_Keyboard; }

    void ActivateInputField();
    void DeactivateInputField();
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    // Handles one key event; the label is not updated.
    void ProcessEvent(Ref<Event> e);
    Vector2 ScreenToLocal(Vector2 screen);

    virtual void LateUpdate();
    void OnUpdateSelected(Ref<EventSystems::BaseEventData> eventData) override;
    void OnBeginDrag(Ref<EventSystems::PointerEventData> eventData) override;
    void OnDrag(Ref<EventSystems::PointerEventData> eventData) override;
    void OnEndDrag(Ref<EventSystems::PointerEventData> eventData) override;
    void OnPointerClick(Ref<EventSystems::PointerEventData> eventData) override;
    void OnSubmit(Ref<EventSystems::BaseEventData> eventData) override;
    void OnPointerDown(Ref<EventSystems::PointerEventData> eventData) override;
    void OnSelect(Ref<EventSystems::BaseEventData> eventData) override;
    void OnDeselect(Ref<EventSystems::BaseEventData> eventData) override;
    void Rebuild(CanvasUpdate update) override;
    // ICanvasElement needs a transform too, so the component's own is returned. The qualified call
    // matters: an unqualified one would call this override again without end.
    Ref<Transform> transform() override { return Component::transform(); }
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<InputField>& b);
    // No touch-screen keyboard open: a new run's first state.
    static void ResetStatics() { m_Keyboard = nullptr; }

    static constexpr char16_t kSeparators[] = {u' ', u'.', u','};
    // A delay in seconds between steps, not a speed, so a smaller value scrolls faster. A drag
    // held beyond the side of a single-line field moves one character per 0.05 s, at most about 20
    // a second.
    static constexpr float kHScrollSpeed = 0.05f;
    // The same kind of delay for multi-line fields, where each step is a line: 0.1 s allows at
    // most about 10 lines a second.
    static constexpr float kVScrollSpeed = 0.1f;
    static constexpr std::u16string_view kEmailSpecialCharacters = u"!#$%&'*+-/=?^_`{|}~";

    Ref<Text> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    ContentType m_ContentType = ContentType::Standard;
    InputType m_InputType = InputType::Standard;
    char16_t m_AsteriskChar = u'*';
    TouchScreenKeyboardType m_KeyboardType = TouchScreenKeyboardType::Default;
    LineType m_LineType = LineType::SingleLine;
    // While this is false on a mobile input platform, UpdateGeometry returns early and the field
    // draws neither caret nor selection of its own.
    bool m_HideMobileInput = false;
    CharacterValidation m_CharacterValidation = CharacterValidation::None;
    int32_t m_CharacterLimit = 0;
    Ref<SubmitEvent> m_EndEdit;
    Ref<OnChangeEvent> m_OnValueChange;
    Ref<OnValidateInput> m_OnValidateInput;
    // Channels run from 0 to 1, hence the division of byte values by 255. The alpha of 192 / 255,
    // about 0.75, lets the background show through the selection.
    Color m_SelectionColor = Color(168 / 255.0f, 206 / 255.0f, 255 / 255.0f, 192 / 255.0f);
    // Blink cycles per second. At 1.7 a cycle lasts about 0.59 s, with the caret shown for the
    // first half. Zero or less turns blinking off and leaves the caret steadily visible.
    float m_CaretBlinkRate = 1.7f;

protected:
    // The platform the field takes its paths by.
    virtual RuntimePlatform platform() { return Application::platform(); }

    void DoStateTransition(SelectionState state, bool instant) override;
    EditState KeyPressed(Ref<Event> e);
    virtual void Append(Ref<System::String> input);
    virtual void Append(char16_t input);
    char16_t Validate(Ref<System::String> text, int32_t pos, char16_t ch);
    void OnFocus() { SelectAll(); }

    // The stored index leaves out the composition text, whose length is added on reading. The
    // drawing code uses these sums, so the caret stands after the characters being composed.
    int32_t caretPositionInternal() { return m_CaretPosition + CompositionLength(); }
    void set_caretPositionInternal(int32_t value);
    int32_t caretSelectPositionInternal() { return m_CaretSelectPosition + CompositionLength(); }
    void set_caretSelectPositionInternal(int32_t value);
    Ref<TextGenerator> cachedInputTextGenerator();

    // The caret quad or the selection rectangles, in the text's space.
    void OnFillVBO(System::Collections::Generic::List<UIVertex>& vbo);
    // The character under a point of the text's space, from the drawn window's start.
    int32_t GetCharacterIndexFromPosition(Vector2 pos);

    Ref<System::String> m_Text;
    // The fixed end of the selection, counted from the beginning of the whole text rather than
    // from the drawn window.
    int32_t m_CaretPosition = 0;
    // The moving end of the selection, in the same count. OnDrag changes this one and leaves
    // m_CaretPosition alone; it may lie before or after it.
    int32_t m_CaretSelectPosition = 0;
    bool m_CaretVisible = false;
    // Index in the whole text of the first drawn character. Code that reads the text component's
    // generator subtracts it, and code that gets an index from a screen point adds it back: index
    // 4 on screen with m_DrawStart 8 is character 12.
    int32_t m_DrawStart = 0;
    // Exclusive end of the window: the character at this index is the first one not drawn.
    int32_t m_DrawEnd = 0;
    // Kept from one draw to the next. GenerateCursor refreshes the positions each time, but colour
    // and uv are set just when m_HasCursorVerts is false, so a new text colour reaches the caret
    // after that flag is cleared.
    std::array<UIVertex, 4> m_CursorVerts{};
    bool m_HasCursorVerts = false;

private:
    // Platform sets.
    bool MobileInputPlatform();
    bool KeyboardSupported();
    bool InPlaceEditing() { return !KeyboardSupported(); }
    int32_t CompositionLength();
    std::u16string_view TextView();
    void StoreText(std::u16string_view value);
    int32_t ClampPos(int32_t pos);
    // The composition length is added to both ends and so cancels out; what decides is whether the
    // two stored indices differ.
    bool hasSelection() { return caretPositionInternal() != caretSelectPositionInternal(); }
    void SendOnValueChanged();
    void SendOnSubmit();
    void SetToCustom();
    void SetToCustomIfContentTypeIsNot(std::initializer_list<ContentType> allowed);
    void EnforceContentType();
    void ActivateInputFieldInternal();
    void UpdateLabel();
    void MarkGeometryAsDirty();
    void RegisterTextCallbacks(bool add);

    // Editing (InputFieldEditing.cpp).
    bool IsValidChar(char16_t c);
    void Insert(char16_t c);
    void Delete();
    void Backspace();
    void ForwardSpace();
    void SelectAll();
    Ref<System::String> GetSelectedString();
    int32_t FindtNextWordBegin();
    int32_t FindtPrevWordBegin();
    void MoveLeft(bool shift, bool ctrl);
    void MoveRight(bool shift, bool ctrl);
    void MoveUp(bool shift, bool goToFirstChar = true);
    void MoveDown(bool shift, bool goToLastChar = true);
    int32_t LineUpCharacterPosition(int32_t originalPos, bool goToFirstChar);
    int32_t LineDownCharacterPosition(int32_t originalPos, bool goToLastChar);
    Ref<System::String> clipboard();
    void set_clipboard(Ref<System::String> value);

    // Caret, selection and hit-testing (InputFieldCaret.cpp).
    void UpdateGeometry();
    void CreateCaretObject();
    void AssignPositioningIfNeeded();
    void GenerateCursor(System::Collections::Generic::List<UIVertex>& vbo, Vector2 offset);
    void GenerateHightlight(System::Collections::Generic::List<UIVertex>& vbo, Vector2 offset);
    void CreateCursorVerts();
    void SetDrawRangeToContainCaretPosition(const Ref<TextGenerator>& gen, int32_t caretPos);
    int32_t GetUnclampedCharacterLineFromPosition(Vector2 pos, const Ref<TextGenerator>& gen);
    int32_t DetermineCharacterLine(int32_t charPos, const Ref<TextGenerator>& gen);
    static int32_t GetLineStartPosition(const Ref<TextGenerator>& gen, int32_t line);
    static int32_t GetLineEndPosition(const Ref<TextGenerator>& gen, int32_t line);
    void SetCaretVisible();
    void SetCaretActive();
    Ref<System::Collections::IEnumerator> CaretBlink();
    Ref<System::Collections::IEnumerator> MouseDragOutsideRect(Ref<EventSystems::PointerEventData> eventData);
    bool MayDrag(const Ref<EventSystems::PointerEventData>& eventData);

    // Belongs to the class, not to one field, and so outlives any single instance. While it is
    // set, MayDrag refuses drags on each field, whichever one opened the keyboard.
    static inline Ref<TouchScreenKeyboard> m_Keyboard;

    // Null until CreateCaretObject has run. AssignPositioningIfNeeded keeps it equal to the text
    // component's rect, which lets caret vertices be given in the text's own space.
    Ref<RectTransform> caretRectTrans;
    // A generator separate from the text component's own. Once it has lines, GenerateHightlight
    // takes the selection's height from it.
    Ref<TextGenerator> m_InputTextCache;
    // Null until the first UpdateGeometry that finds a text component; that null is what triggers
    // creation of the caret object.
    Ref<CanvasRenderer> m_CachedInputRenderer;
    bool m_PreventFontCallback = false;
    // Scratch list reused by each UpdateGeometry, which fills and then clears it, so it is empty
    // between calls. It is dereferenced without a test and must exist before the first draw.
    Ref<System::Collections::Generic::List<UIVertex>> m_Vbo;
    bool m_AllowInput = false;
    bool m_ShouldActivateNextUpdate = false;
    // Set by OnBeginDrag and cleared by OnEndDrag; clearing it ends MouseDragOutsideRect at its
    // next check.
    bool m_UpdateDrag = false;
    // Refreshed by each OnDrag. When the pointer comes back over the text it turns false, and the
    // scrolling coroutine stops.
    bool m_DragPositionOutOfBounds = false;
    // Non-null while CaretBlink runs, which keeps SetCaretActive from starting a second one. The
    // coroutine resets it itself on its way out.
    Ref<Coroutine> m_BlinkCoroutine;
    // Unscaled time at which the current blink cycle began. Moving it to now restarts the visible
    // half without restarting the coroutine.
    float m_BlinkStartTime = 0;
    Ref<Coroutine> m_DragCoroutine;
    Ref<System::String> m_OriginalText;
    bool m_WasCanceled = false;
    bool m_HasDoneFocusTransition = false;
    Ref<Event> m_ProcessingEvent;
    Ref<Events::RuvovAction> m_MarkDirtyAction;
    Ref<Events::RuvovAction> m_UpdateLabelAction;
};
} // namespace DivivUvozev::UI
