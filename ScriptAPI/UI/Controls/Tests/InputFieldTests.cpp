// Input fields: the content-type table, the text setter, activation, the
// on-screen keyboard path through the shell's scripted keyboard (typing,
// done, cancel, the limit, multi-line submit, a keyboard closed from
// outside), key events made by hand on a platform without a keyboard (the
// key table, editing, the clipboard, caret moves), the validation table, and
// the caret's blink, quad, selection and hit-testing.
#include <memory>
#include <string>
#include "Platform/Application/KeyboardDelegate.h"
#include "Runtime/Base/ProcessSettings.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Input/InputEventQueue.h"
#include "ScriptAPI/UI/Controls/InputField.h"
#include "ScriptAPI/UI/Controls/UIControlsClasses.h"
#include "ScriptAPI/UI/Controls/Tests/ControlsTestFixture.h"
#include "ScriptAPI/UI/Core/Testing/TextTestFont.h"

namespace UITesting
{
namespace
{
namespace S = DivivUvozev;
using S::UI::InputField;
using Field = InputField;

// An input field on a chosen platform (2, a desktop player, edits in place),
// with its protected members in reach.
class PlatformInputField : public InputField
{
public:
    // Static, so one assignment changes the answer for every PlatformInputField, even in the
    // middle of a test. SetUp puts it back to 2, because the shortcut test leaves it at 1.
    static inline int32_t platformValue = 2;
    S::RuntimePlatform platform() override { return S::RuntimePlatform(platformValue); }
    using InputField::GetCharacterIndexFromPosition;
    using InputField::KeyPressed;
    using InputField::m_CaretVisible;
    using InputField::m_DrawEnd;
    using InputField::m_DrawStart;
    using InputField::OnFillVBO;
    using InputField::Validate;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PlatformInputField>& b)
    {
        b.Name("UITests", "PlatformInputField").Base<InputField>();
    }
};

// Hears the field's two events: "change:<text> " and "end:<text> ".
class FieldListener : public System::Object
{
public:
    // Events are appended in the order they arrive, so one comparison checks their number, order
    // and text. Tests clear the log when the events of their preparation don't matter.
    std::string log;
    void Changed(Ref<System::String> value) { log += "change:" + (value.Get() ? value->ToUTF8() : "<null>") + " "; }
    void Ended(Ref<System::String> value) { log += "end:" + (value.Get() ? value->ToUTF8() : "<null>") + " "; }
    // Looks the method up by its registered name, so a new handler must also be added in
    // DescribeScriptClass before it can be bound.
    S::Events::BoundMethod Bind(const char* name)
    {
        // The loop variable has to be a reference: the address handed out must be that of the
        // entry in the class's own list, not of a copy that ends with the loop.
        for (const ScriptRuntime::Method& m : ScriptRuntime::ClassOf<FieldListener>()->methods)
            if (m.name == name)
                return {Ref<System::Object>(this), &m};
        // A name that was not registered gives an empty binding instead of a failure, so a
        // misspelt name shows up only as events absent from the log.
        return {};
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FieldListener>& b)
    {
        b.Name("UITests", "FieldListener").Method<&FieldListener::Changed>("Changed").Method<&FieldListener::Ended>("Ended");
    }
};

void RegisterInputFieldTestClasses()
{
    // The base classes are registered before the test classes, since PlatformInputField names
    // InputField as its base.
    S::UI::RegisterUIControlsClasses();
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("UITests.dll");
    ScriptRuntime::RegisterClass<PlatformInputField>(image);
    ScriptRuntime::RegisterClass<FieldListener>(image);
}
// The hook is added during static initialisation, before a test runs; the constant's value is
// always true and serves only to carry the call.
const bool kInputFieldTestClassesAdded = (AddTestImageRegistration(&RegisterInputFieldTestClasses), true);

// A null string becomes "<null>", so it can be told apart from an empty one in a failed
// comparison.
std::string U8(const Ref<System::String>& s) { return s.Get() ? s->ToUTF8() : "<null>"; }

// Values for InputEvent::keyCode. The letters are the lower-case character codes (kKeyA is 97,
// 'a') and stay so with Shift held; the typed character travels separately.
enum FieldKey : int
{
    kKeyBackspace = 8,
    kKeyReturn = 13,
    kKeyEscape = 27,
    kKeyTab = 9,
    kKeyA = 97,
    kKeyC = 99,
    kKeyV = 118,
    kKeyX = 120,
    kKeyDelete = 127,
    kKeyUp = 273,
    kKeyDown = 274,
    kKeyRight = 275,
    kKeyLeft = 276,
    kKeyHome = 278,
    kKeyEnd = 279,
};
// Single bits that are combined with |, so Control with Shift is 2 | 1 = 3.
constexpr int kShift = 1, kControl = 2, kCommand = 8;
} // namespace

class InputFieldTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; what follows resets state that belongs to the process
        // and not to a fixture: the platform value, the event queue, the copy buffer and the
        // on-screen keyboard.
        ControlsTest::SetUp();
        font = std::make_unique<TextTestFont>();
        PlatformInputField::platformValue = 2;
        GetInputEventQueue().Clear();
        SetCopyBuffer("");
        RuvovKeyboardHide();
        // Hiding closes a keyboard that is still open, and destroying the delegate then discards
        // its text, so that a test does not begin with what an earlier one typed.
        KeyboardDelegate::Destroy();
    }
    void TearDown() override
    {
        GetInputEventQueue().Clear();
        SetCopyBuffer("");
        RuvovKeyboardHide();
        // Read before the base fixture lets the console go.
        EXPECT_EQ(ConsoleCount("Exception"), 0u) << Console();
        ControlsTest::TearDown();
        // Released after the base teardown, since the labels made by MakeField were given this
        // font's script object.
        font.reset();
    }
    // A field 200 x 30 at (20, 100) with a text child of the same rect; the
    // text component is set while the field is disabled, as loading sets it.
    template <class T = PlatformInputField>
    Ref<T> MakeField(float width = 200, bool multiLine = false)
    {
        Ref<T> field = AddControl<T>("Field", 20, 100, width, multiLine ? 120 : 30);
        Ref<S::GameObject> label = PlacedRect("Label", 0, 0, width, multiLine ? 120 : 30, field->gameObject());
        Ref<S::UI::Text> text = label->AddComponent<S::UI::Text>();
        text->set_font(font->Script());
        text->set_fontSize(16);
        // With rich text off, text that looks like a tag stays plain characters, and positions in
        // the label match positions in the string.
        text->set_supportRichText(false);
        // A single line has to run past its rectangle rather than wrap; the multi-line field keeps
        // wrapping at its width.
        if (!multiLine)
            text->set_horizontalOverflow(S::HorizontalWrapMode::Overflow);
        field->set_enabled(false);
        field->set_textComponent(text);
        if (multiLine)
            field->set_lineType(Field::LineType::MultiLineNewline);
        field->set_enabled(true);
        // Each call makes a new listener and replaces the member, so in a test with two fields the
        // log holds the events of the field made last.
        listener = MakeRef<FieldListener>();
        // Connected after the field is fully set up, so no event raised during the setup reaches
        // the log.
        field->onValueChange()->AddListener(listener->Bind("Changed"));
        field->onEndEdit()->AddListener(listener->Bind("Ended"));
        return field;
    }
    // Activation takes effect at the next late update.
    void Focus(const Ref<Field>& field)
    {
        field->ActivateInputField();
        PlayFrames(1);
        // In a helper, ASSERT_TRUE leaves only the helper. The calling test goes on, so a failed
        // focus is followed by further failures that come from it.
        ASSERT_TRUE(field->isFocused());
    }
    // One key down pushed to the GUI queue, then the selected field's per-frame handler.
    void Key(const Ref<Field>& field, int keyCode, char16_t character = 0, int modifiers = 0)
    {
        InputEvent event;
        event.type = InputEvent::kKeyDown;
        event.keyCode = uint16_t(keyCode);
        event.character = character;
        event.modifiers = modifiers;
        GetInputEventQueue().Push(event);
        // Calling the handler directly treats the key at once, without a frame being played. Work
        // that belongs to a frame, such as the blink or a redraw, still needs PlayFrames.
        field->OnUpdateSelected(nullptr);
    }
    // Sends one event per UTF-16 unit with key code 0, so only the character counts and no editing
    // key is triggered. A '\r' sent this way is stored as '\n' by a multi-line field.
    void Type(const Ref<Field>& field, std::u16string_view text)
    {
        for (char16_t c : text)
            Key(field, 0, c);
    }
    // What the label shows can differ from field->text(): a password is masked, and a long text is
    // cut to the part that fits.
    std::string Label(const Ref<Field>& field) { return U8(field->textComponent()->text()); }

    std::unique_ptr<TextTestFont> font;
    Ref<FieldListener> listener;
};

TEST_F(InputFieldTest, ContentTypesSetTheLineInputKeyboardAndValidation)
{
    using C = Field::ContentType;
    using K = S::TouchScreenKeyboardType;
    using V = Field::CharacterValidation;
    using I = Field::InputType;
    // One row per content type with the settings it must bring. The last column tells whether the
    // type forces a single line; Standard and Autocorrected leave the line type as it was.
    struct Case
    {
        C type;
        I input;
        K keyboard;
        V validation;
        bool single;
    } cases[] = {{C::Standard, I::Standard, K::Default, V::None, false},
                 {C::Autocorrected, I::AutoCorrect, K::Default, V::None, false},
                 {C::IntegerNumber, I::Standard, K::NumberPad, V::Integer, true},
                 {C::DecimalNumber, I::Standard, K::NumbersAndPunctuation, V::Decimal, true},
                 {C::Alphanumeric, I::Standard, K::ASCIICapable, V::Alphanumeric, true},
                 {C::Name, I::Standard, K::Default, V::Name, true},
                 {C::EmailAddress, I::Standard, K::EmailAddress, V::EmailAddress, true},
                 {C::Password, I::Password, K::Default, V::None, true},
                 {C::Pin, I::Password, K::NumberPad, V::Integer, true}};
    Ref<PlatformInputField> field = MakeField();
    for (const Case& c : cases)
    {
        // Written straight to the fields, past the setters, so each row starts from the same
        // state. MultiLineNewline is chosen because a type that forces a single line then makes a
        // visible change.
        field->m_ContentType = C::Custom;
        field->m_LineType = Field::LineType::MultiLineNewline;
        field->set_contentType(c.type);
        EXPECT_EQ(field->contentType(), c.type) << int(c.type);
        EXPECT_EQ(field->inputType(), c.input) << int(c.type);
        EXPECT_EQ(field->keyboardType(), c.keyboard) << int(c.type);
        EXPECT_EQ(field->characterValidation(), c.validation) << int(c.type);
        EXPECT_EQ(field->lineType(), c.single ? Field::LineType::SingleLine : Field::LineType::MultiLineNewline) << int(c.type);
    }
    // From here on the reverse direction: setting one property by hand to a value the content type
    // does not allow turns the type into Custom.
    field->set_contentType(C::Pin);
    field->set_keyboardType(K::URL);
    EXPECT_EQ(field->contentType(), C::Custom);
    field->set_contentType(C::IntegerNumber);
    field->set_lineType(Field::LineType::MultiLineNewline);
    EXPECT_EQ(field->contentType(), C::Custom);
    // Standard does not prescribe a line type, so a multi-line value leaves it in place, whereas
    // IntegerNumber above lost its type. A validation rule other than None does conflict with
    // Standard.
    field->set_contentType(C::Standard);
    field->set_lineType(Field::LineType::MultiLineSubmit);
    EXPECT_EQ(field->contentType(), C::Standard);
    field->set_characterValidation(V::Name);
    EXPECT_EQ(field->contentType(), C::Custom);
}

TEST_F(InputFieldTest, SettingTextRaisesOneChangeAndPullsTheCaretBack)
{
    Ref<PlatformInputField> field = MakeField();
    field->set_text(System::String::New("abcdefghijkl"));
    field->set_caretPosition(10);
    // Cleared so that the next check sees only the second assignment, which repeats the same text
    // and must raise nothing.
    listener->log.clear();
    field->set_text(System::String::New("abcdefghijkl"));
    EXPECT_EQ(listener->log, "");
    field->set_text(System::String::New("xyz"));
    EXPECT_EQ(listener->log, "change:xyz ");
    // The caret stood at 10 and the new text has three characters, so both ends of the selection
    // are pulled back to 3.
    EXPECT_EQ(field->selectionAnchorPosition(), 3);
    EXPECT_EQ(field->selectionFocusPosition(), 3);
    EXPECT_EQ(Label(field), "xyz");
    // None is stored as the empty string, so every later length read holds.
    field->set_text(nullptr);
    ASSERT_TRUE(field->text().Get());
    EXPECT_EQ(field->text()->Length(), 0);
    EXPECT_EQ(listener->log, "change:xyz change: ");
    // On an empty text each position is limited to 0, so the requested 5 is not kept.
    field->set_caretPosition(5);
    EXPECT_EQ(field->caretPosition(), 0);
}

TEST_F(InputFieldTest, WithoutATextComponentOrFontActivationIsRefused)
{
    Ref<PlatformInputField> bare = AddControl<PlatformInputField>("Bare", 0, 0, 50, 20);
    bare->ActivateInputField();
    PlayFrames(1);
    EXPECT_FALSE(bare->isFocused());

    Ref<PlatformInputField> field = MakeField();
    // The second way to be refused: the text component is there but has no font.
    field->textComponent()->set_font(nullptr);
    field->ActivateInputField();
    PlayFrames(1);
    EXPECT_FALSE(field->isFocused());
    // The value itself is still stored, and only the label stays behind, so the two may differ
    // until there is a font.
    field->set_text(System::String::New("kept"));
    EXPECT_EQ(Label(field), ""); // no label update without a font
}

TEST_F(InputFieldTest, InPlaceActivationSelectsAllAndAPasswordShowsTheMask)
{
    Ref<PlatformInputField> field = MakeField();
    field->set_text(System::String::New("abc"));
    Focus(field);
    // Select-all puts the anchor at the end, 3, and the focus at the start, 0. Both keys and
    // selection tests rely on this backward order.
    EXPECT_EQ(field->selectionAnchorPosition(), 3);
    EXPECT_EQ(field->selectionFocusPosition(), 0);
    EXPECT_TRUE(system->currentSelectedGameObject() == field->gameObject());
    // Password input is not part of the Standard content type, so this setter also makes the type
    // Custom, as checked below. The mask replaces character for character: "xyz" gives three
    // signs.
    field->set_inputType(Field::InputType::Password);
    field->set_asteriskChar(u'#');
    field->set_text(System::String::New("xyz"));
    EXPECT_EQ(Label(field), "###");
    EXPECT_EQ(field->contentType(), Field::ContentType::Custom);
}

// The default platform (8) edits through the shell's one on-screen keyboard.
TEST_F(InputFieldTest, TheKeyboardOpensOnFocusAndItsTextIsCopiedBackEveryFrame)
{
    // Field itself is used here and not PlatformInputField, so platform() gives its default answer
    // and the edit goes through the keyboard.
    Ref<Field> field = MakeField<Field>();
    field->set_text(System::String::New("Ann"));
    listener->log.clear();
    Focus(field);
    ASSERT_TRUE(Field::keyboard() != nullptr);
    EXPECT_TRUE(KeyboardDelegate::Instance().active);
    EXPECT_EQ(KeyboardDelegate::Instance().text, "Ann");

    // Writing to the delegate stands for the user's typing. The field notices it in the next frame
    // by comparing the keyboard's text with its own.
    KeyboardDelegate::Instance().text = "Anna";
    PlayFrames(1);
    EXPECT_EQ(U8(field->text()), "Anna");
    EXPECT_EQ(listener->log, "change:Anna ");
    EXPECT_EQ(Label(field), "Anna");
    EXPECT_EQ(field->caretPosition(), 4);
    PlayFrames(1);
    EXPECT_EQ(listener->log, "change:Anna "); // unchanged text: no event

    // The argument tells how the keyboard ended: false for done, true for cancelled. Done keeps
    // the text and raises only the end event, after which the field lets go of the shared
    // keyboard.
    FinishOnScreenKeyboard(false);
    PlayFrames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(Field::keyboard() == nullptr);
    EXPECT_EQ(listener->log, "change:Anna end:Anna ");
    EXPECT_EQ(U8(field->text()), "Anna");
}

TEST_F(InputFieldTest, ACancelledKeyboardRestoresTheTextFromActivation)
{
    Ref<Field> field = MakeField<Field>();
    field->set_text(System::String::New("Bo"));
    // Focusing remembers "Bo" as the text to go back to; what the keyboard brings later does not
    // alter it.
    Focus(field);
    KeyboardDelegate::Instance().text = "Bob";
    PlayFrames(1);
    listener->log.clear();
    FinishOnScreenKeyboard(true);
    PlayFrames(1);
    EXPECT_TRUE(field->wasCanceled());
    // Restoring is a change of text like any other, so the change event comes first, and the end
    // event then carries the restored text.
    EXPECT_EQ(listener->log, "change:Bo end:Bo ");
    EXPECT_EQ(U8(field->text()), "Bo");
}

TEST_F(InputFieldTest, KeyboardTextIsCutToTheLimitValidatedAndWrittenBack)
{
    Ref<Field> field = MakeField<Field>();
    field->set_characterLimit(5);
    field->set_characterValidation(Field::CharacterValidation::Integer);
    Focus(field);
    // The limit counts accepted characters. The letter and the control character are refused, 1 2
    // 3 4 5 reach the limit of 5, and 678 is left out; cutting to five units first would give only
    // "1234". The literal is split in two because a hex escape would otherwise take in the digits
    // after it.
    KeyboardDelegate::Instance().text = "12a34\x01" "5678";
    PlayFrames(1);
    EXPECT_EQ(U8(field->text()), "12345");
    // The field's result differs from what was typed, so it is written back and the keyboard shows
    // the accepted text.
    EXPECT_EQ(KeyboardDelegate::Instance().text, "12345");

    // Control characters, a pair and what the shell keeps of a lone surrogate, without validation.
    field->set_characterValidation(Field::CharacterValidation::None);
    // A limit of 0 means no limit. The length expected below is in UTF-16 units, so the pair
    // counts twice: 1 + 1 + 2 + 1 + 1 = 6.
    field->set_characterLimit(0);
    KeyboardDelegate::Instance().text = "a\x02\xF0\x9F\x98\x80z\xEF\xBF\xBD";
    PlayFrames(1);
    EXPECT_EQ(field->text()->Length(), 6); // a, 2, the pair, z, the replacement character
}

TEST_F(InputFieldTest, AMultiLineSubmitFieldEndsTheEditAtTheFirstLineBreak)
{
    Ref<Field> field = MakeField<Field>();
    field->set_lineType(Field::LineType::MultiLineSubmit);
    Focus(field);
    // The line break acts as the submit key: "a" before it is kept, the break and the "b" after it
    // are dropped, and the field loses its focus in the same frame.
    KeyboardDelegate::Instance().text = "a\rb";
    PlayFrames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(U8(field->text()), "a");
    EXPECT_EQ(listener->log, "end:a ");
}

TEST_F(InputFieldTest, AKeyboardClosedFromOutsideEndsTheEditKeepingTheText)
{
    Ref<Field> field = MakeField<Field>();
    Focus(field);
    KeyboardDelegate::Instance().text = "typed";
    PlayFrames(1);
    // Hides the keyboard without telling the field. The field finds it inactive in the next frame
    // and ends the edit as done, not as cancelled, so the typed text stays.
    RuvovKeyboardHide();
    PlayFrames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(field->wasCanceled());
    EXPECT_EQ(listener->log, "change:typed end:typed ");
}

TEST_F(InputFieldTest, TypedKeysInsertAndEditAtTheCaret)
{
    Ref<PlatformInputField> field = MakeField();
    Focus(field);
    Type(field, u"hello");
    EXPECT_EQ(U8(field->text()), "hello");
    EXPECT_EQ(Label(field), "hello");
    EXPECT_EQ(field->caretPosition(), 5);
    Key(field, kKeyLeft);
    Key(field, kKeyLeft);
    // Two moves left from 5 put the caret at 3. Backspace removes the 'l' at index 2 and leaves
    // the caret at 2; Delete then removes the 'l' now at index 2 without moving the caret, which
    // gives "heo".
    Key(field, kKeyBackspace);
    EXPECT_EQ(U8(field->text()), "helo");
    Key(field, kKeyDelete);
    EXPECT_EQ(U8(field->text()), "heo");
    listener->log.clear();
    Key(field, kKeyEnd);
    Key(field, kKeyDelete); // at the end: nothing, no event
    Key(field, kKeyHome);
    Key(field, kKeyBackspace); // at the start: nothing, no event
    EXPECT_EQ(listener->log, "");
    // The caret was at the start, so the anchor stays at 0 and only the focus goes to the end, 3.
    Key(field, kKeyEnd, 0, kShift);
    EXPECT_EQ(field->selectionAnchorPosition(), 0);
    EXPECT_EQ(field->selectionFocusPosition(), 3);
    Type(field, u"X"); // replaces the selection
    EXPECT_EQ(U8(field->text()), "X");
    Key(field, kKeyTab, u'\t'); // no tab in a single-line field
    // In a single-line field Return finishes the edit. The text in the end event is still "X",
    // which also shows that the tab before it was not inserted.
    Key(field, kKeyReturn, u'\r');
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(listener->log, "change:X end:X ");
}

TEST_F(InputFieldTest, TheShortcutsCopyCutPasteAndSelectAllOnlyWithTheModifierAlone)
{
    Ref<PlatformInputField> field = MakeField();
    Focus(field);
    Type(field, u"one two");
    // The event carries the character 'a' as a real keyboard would send it; the text must not gain
    // it when the key is taken as a shortcut.
    Key(field, kKeyA, u'a', kControl);
    EXPECT_EQ(field->selectionAnchorPosition(), 7);
    EXPECT_EQ(field->selectionFocusPosition(), 0);
    Key(field, kKeyC, u'c', kControl);
    EXPECT_EQ(GetCopyBuffer(), "one two");
    Key(field, kKeyC, u'C', kControl | kShift); // not copy: typed as a character over the selection
    EXPECT_EQ(U8(field->text()), "C");
    // The typed "C" left the caret at 1, so the pasted text goes in after it.
    Key(field, kKeyV, u'v', kControl);
    EXPECT_EQ(U8(field->text()), "Cone two");
    // Home and Shift+Right select just the "C", so the cut moves that character to the copy buffer
    // and leaves the caret at 0.
    Key(field, kKeyHome);
    Key(field, kKeyRight, 0, kShift);
    Key(field, kKeyX, u'x', kControl);
    EXPECT_EQ(GetCopyBuffer(), "C");
    EXPECT_EQ(U8(field->text()), "one two");

    // On the desktop platforms of the other maker the Command bit is the shortcut.
    PlatformInputField::platformValue = 1;
    // The platform was changed after the field had been created and focused, so the field has to
    // ask for it when the key arrives, not once at the start. Control no longer makes a shortcut
    // here and the letter is inserted.
    Key(field, kKeyA, u'a', kControl); // typed at the caret, where the cut left it
    EXPECT_EQ(U8(field->text()), "aone two");
    Key(field, kKeyA, u'a', kCommand);
    EXPECT_EQ(field->selectionFocusPosition(), 0);
    // "aone two" has eight characters, so select-all puts the anchor at 8.
    EXPECT_EQ(field->selectionAnchorPosition(), 8);
}

TEST_F(InputFieldTest, PastedTextDropsControlCharactersAndStopsAtTheLimit)
{
    Ref<PlatformInputField> field = MakeField();
    field->set_characterLimit(6);
    Focus(field);
    // Typed units go through the glyph test one by one: the font has none for
    // a control character; a lone surrogate passes as the unit it is.
    Key(field, 0, char16_t(0xD800));
    // Refused, so the text holds two units at the check below: the lone surrogate and the 'k'. Two
    // Backspaces then empty it again.
    Key(field, 0, char16_t(0x01));
    Key(field, 0, u'k');
    EXPECT_EQ(std::u16string(field->text()->View()), u"\xD800k");
    Key(field, kKeyBackspace);
    Key(field, kKeyBackspace);
    EXPECT_EQ(field->text()->Length(), 0);
    // Line break, tab and control character are dropped, which leaves "abcdefgh". The limit of 6
    // applies to what remains and not to the raw buffer, hence "abcdef".
    SetCopyBuffer("ab\ncd\tef\x01gh");
    Key(field, kKeyV, u'v', kControl);
    EXPECT_EQ(U8(field->text()), "abcdef");

    field->set_characterLimit(0);
    std::string longText(5000, 'q');
    // The buffer holds 5000 letters and a surrogate pair. Pasting over the selected text must stop
    // at exactly 100 characters, well before the pair.
    SetCopyBuffer(longText + "\xF0\x9F\x98\x80");
    field->set_characterLimit(100);
    Key(field, kKeyA, u'a', kControl);
    Key(field, kKeyV, u'v', kControl);
    EXPECT_EQ(field->text()->Length(), 100);
}

TEST_F(InputFieldTest, ReturnAndEscapeFinishOrInsertByLineType)
{
    Ref<PlatformInputField> field = MakeField(200, true);
    Focus(field);
    Type(field, u"ab");
    // In this line type Return inserts a line break: the '\r' of the event is stored as '\n', and
    // the focus stays. The tab that a single-line field refuses is accepted too.
    Key(field, kKeyReturn, u'\r');
    EXPECT_TRUE(field->isFocused());
    Key(field, kKeyTab, u'\t');
    EXPECT_EQ(U8(field->text()), "ab\n\t");
    listener->log.clear();
    Key(field, kKeyEscape);
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(field->wasCanceled());
    // Escape goes back to the text from activation, which was empty, so both events carry an empty
    // text.
    EXPECT_EQ(listener->log, "change: end: ");
}

TEST_F(InputFieldTest, ArrowsMoveByCharacterWordAndLine)
{
    Ref<PlatformInputField> field = MakeField();
    Focus(field);
    Type(field, u"ab cd");
    Key(field, kKeyHome);
    // Word moves in "ab cd" stop where a word begins: from 0 to 3, the 'c', and then to the end at
    // 5. Moving left from 5 stops at 3 again.
    Key(field, kKeyRight, 0, kControl);
    EXPECT_EQ(field->caretPosition(), 3);
    Key(field, kKeyRight, 0, kControl);
    EXPECT_EQ(field->caretPosition(), 5);
    Key(field, kKeyLeft, 0, kControl);
    EXPECT_EQ(field->caretPosition(), 3);
    Key(field, kKeyLeft, 0, kShift);
    Key(field, kKeyLeft, 0, kShift);
    // Two moves with Shift left the anchor at 3 and the focus at 1. A plain Left only drops the
    // selection at its lower end, 1, and does not step on to 0.
    Key(field, kKeyLeft); // collapses to the selection's start and stops
    EXPECT_EQ(field->caretPosition(), 1);
    EXPECT_EQ(field->selectionAnchorPosition(), 1);
    Key(field, kKeyUp); // single line: to the start
    EXPECT_EQ(field->caretPosition(), 0);
    Key(field, kKeyDown);
    EXPECT_EQ(field->caretPosition(), 5);

    // A new field takes the focus from the first one, since only one object is selected at a time.
    Ref<PlatformInputField> lines = MakeField(200, true);
    Focus(lines);
    Type(lines, u"abc\rdef\rghi");
    // The lines of "abc", "def" and "ghi" start at 0, 4 and 8. Left from the end at 11 gives 10,
    // column 2 of the last line; Up keeps the column, so it gives 4 + 2 = 6 and then 2.
    Key(lines, kKeyLeft);
    Key(lines, kKeyUp);
    EXPECT_EQ(lines->caretPosition(), 6);
    Key(lines, kKeyUp);
    EXPECT_EQ(lines->caretPosition(), 2);
    Key(lines, kKeyUp); // the first line: to position 0
    EXPECT_EQ(lines->caretPosition(), 0);
    // From position 0 the column is 0, so Down leads to the start of the second line, 4.
    Key(lines, kKeyDown);
    EXPECT_EQ(lines->caretPosition(), 4);
}

TEST_F(InputFieldTest, EachValidationRuleDecidesPerCharacter)
{
    using V = Field::CharacterValidation;
    // Each row offers ch at pos in text. An expected 0 means the character is refused, and another
    // value is what gets inserted, which can differ from ch: a Name starts with 'J' for a typed
    // 'j'. The integer row "-5" at 0 shows that nothing may go before the minus sign.
    struct Case
    {
        V rule;
        const char16_t* text;
        int32_t pos;
        char16_t ch;
        char16_t expected;
    } cases[] = {
        {V::Integer, u"", 0, u'-', u'-'},      {V::Integer, u"-5", 0, u'3', 0},     {V::Integer, u"12", 2, u'-', 0},
        {V::Integer, u"12", 1, u'7', u'7'},    {V::Integer, u"1", 1, u'.', 0},      {V::Integer, u"1", 1, u'a', 0},
        {V::Decimal, u"1", 1, u'.', u'.'},     {V::Decimal, u"1.5", 3, u'.', 0},    {V::Decimal, u"-", 0, u'1', 0},
        {V::Alphanumeric, u"", 0, u'Z', u'Z'}, {V::Alphanumeric, u"", 0, u'9', u'9'}, {V::Alphanumeric, u"", 0, u'_', 0},
        {V::Alphanumeric, u"", 0, 0x00E9, 0},
        {V::Name, u"", 0, u'j', u'J'},         {V::Name, u"J", 1, u'O', u'o'},      {V::Name, u"J ", 2, u'o', u'O'},
        {V::Name, u"Jo", 2, u'h', u'h'},       {V::Name, u"O'", 2, u'B', u'B'},     {V::Name, u"O'b", 3, u'\'', 0},
        {V::Name, u"Ob", 2, u'\'', u'\''},     {V::Name, u"Jo ", 3, u' ', 0},       {V::Name, u"Jo", 2, u' ', u' '},
        {V::Name, u"", 0, u'1', 0},            {V::Name, u"Jo", 2, 0x00E9, 0x00E9}, {V::Name, u"", 0, 0x00E9, 0x00C9},
        {V::Name, u"", 0, 0xD83D, 0},
        {V::EmailAddress, u"a@b", 3, u'@', 0}, {V::EmailAddress, u"a", 1, u'@', u'@'}, {V::EmailAddress, u"a", 1, u'+', u'+'},
        {V::EmailAddress, u"a.", 2, u'.', 0},  {V::EmailAddress, u"", 0, u'.', u'.'}, {V::EmailAddress, u"ab", 1, u'.', u'.'},
        {V::EmailAddress, u"a", 1, u' ', 0},   {V::EmailAddress, u"a", 1, u'~', u'~'},
        {V::None, u"", 0, u'\x01', u'\x01'},
    };
    Ref<PlatformInputField> field = MakeField();
    for (const Case& c : cases)
    {
        field->set_characterValidation(c.rule);
        // Text and position are passed in, so the rule is tested without typing and the field's
        // own content plays no part.
        const char16_t got = field->Validate(System::String::New(std::u16string_view(c.text)), c.pos, c.ch);
        EXPECT_EQ(int(got), int(c.expected)) << "rule " << int(c.rule) << " text '" << U8(System::String::New(std::u16string_view(c.text)))
                                             << "' pos " << c.pos << " char " << int(c.ch);
    }
    // With the field disabled, Integer lets even 'x' through unchanged, so a caller cannot count
    // on the rule unless the field is enabled.
    field->set_enabled(false); // a disabled field accepts everything
    field->set_characterValidation(V::Integer);
    EXPECT_EQ(int(field->Validate(System::String::New("1"), 1, u'x')), int(u'x'));
}

TEST_F(InputFieldTest, NameValidationShapesTypedNames)
{
    Ref<PlatformInputField> field = MakeField();
    field->set_contentType(Field::ContentType::Name);
    Focus(field);
    // The second space and the second apostrophe are refused, the first letter of each word is
    // raised and the letters after it are lowered. A letter after an apostrophe keeps its case:
    // 'n' stays small here, and 'B' stays large in the table above.
    Type(field, u"mary  jANE o''neil");
    EXPECT_EQ(U8(field->text()), "Mary Jane O'neil");
}

TEST_F(InputFieldTest, TheCaretBlinksOnUnscaledTimeInHalvesOfItsPeriod)
{
    Ref<PlatformInputField> field = MakeField();
    // At time scale 0 scaled time stands still, so a caret that blinks at all must run on unscaled
    // time.
    SetTimeScale(0);
    Focus(field);
    Type(field, u"a");
    std::string phases;
    // 36 frames at 30 a second are 1.2 s, about two periods of 17.6 frames, enough to see the
    // caret on, off and on again.
    for (int i = 0; i < 36; ++i)
    {
        PlayFrames(1);
        phases += field->m_CaretVisible ? '1' : '0';
    }
    // 1/1.7 s at 30 frames a second: about 8.8 frames visible, 8.8 hidden.
    EXPECT_EQ(phases.substr(0, 8), "11111111") << phases;
    // Eight frames in a row are looked for instead of nine, as a half of 8.8 frames need not line
    // up with whole frames. The next check finds a visible frame after the first hidden one, so
    // the caret does come back.
    EXPECT_NE(phases.find("00000000"), std::string::npos) << phases;
    EXPECT_NE(phases.find('1', phases.find('0')), std::string::npos) << phases;
    // A rate of 0 turns blinking off and the caret stays visible. Two frames are played first so
    // that the change has taken effect before the samples begin.
    field->set_caretBlinkRate(0);
    PlayFrames(2);
    for (int i = 0; i < 20; ++i)
    {
        PlayFrames(1);
        EXPECT_TRUE(field->m_CaretVisible);
    }
    // The time scale is shared by the whole process, so it is set back for later tests.
    SetTimeScale(1);
}

TEST_F(InputFieldTest, TheCaretIsAOneUnitQuadAtTheCaretsCharacter)
{
    Ref<PlatformInputField> field = MakeField();
    Focus(field);
    Type(field, u"abc");
    Key(field, kKeyLeft);
    PlayFrames(1);
    auto vbo = MakeRef<System::Collections::Generic::List<S::UIVertex>>();
    // Set by hand because the blink may have hidden the caret in the frame just played, and then
    // there would be no quad to measure.
    field->m_CaretVisible = true;
    field->OnFillVBO(*vbo);
    ASSERT_EQ(vbo->Count(), 4);
    const S::UICharInfo c = (*field->textComponent()->cachedTextGenerator()->characters())[2];
    // Vertices 0 and 1 span the width and 1 and 2 the height, so the caret is 1 wide and as high
    // as the font size, 16.
    EXPECT_NEAR((*vbo)[1].position.x - (*vbo)[0].position.x, 1, 1e-4f);
    EXPECT_NEAR((*vbo)[2].position.y - (*vbo)[1].position.y, 16, 1e-4f);
    EXPECT_NEAR((*vbo)[0].position.x, c.cursorPos.x - std::floor(c.cursorPos.x + 0.5f) + std::floor(c.cursorPos.x + 0.5f), 1.0f);

    // A selection instead: one rectangle over characters 0 and 1 in the selection colour.
    Key(field, kKeyHome, 0, kShift);
    // Shift+Home from position 2 has selected characters 0 and 1. The list is emptied first so
    // that the count of 4 covers the selection rectangle alone.
    vbo->Clear();
    field->OnFillVBO(*vbo);
    ASSERT_EQ(vbo->Count(), 4);
    EXPECT_EQ((*vbo)[0].color.b, 255);
    EXPECT_EQ((*vbo)[0].color.a, 192);
    const S::UICharInfo b = (*field->textComponent()->cachedTextGenerator()->characters())[1];
    // The text starts at about x 0, so the right edge of character 1 is also the width of the
    // rectangle.
    EXPECT_NEAR((*vbo)[1].position.x - (*vbo)[0].position.x, b.cursorPos.x + b.charWidth, 1.0f);
}

TEST_F(InputFieldTest, PointerPositionsMapToCharacterIndices)
{
    Ref<PlatformInputField> field = MakeField();
    Focus(field);
    Type(field, u"WWW");
    PlayFrames(1);
    S::TextGenerator::CharacterList& characters = *field->textComponent()->cachedTextGenerator()->characters();
    const float left = characters[1].cursorPos.x, width = characters[1].charWidth;
    // Four units below cursorPos.y, so that the point falls inside the line and not on its upper
    // border.
    const float y = characters[1].cursorPos.y - 4;
    // A point goes to the nearer edge of the character it hits: at a quarter of its width the
    // index is 1, at three quarters 2. A point far to the right gives 3, the place after the last
    // of the three characters.
    EXPECT_EQ(field->GetCharacterIndexFromPosition({left + width * 0.25f, y}), 1);
    EXPECT_EQ(field->GetCharacterIndexFromPosition({left + width * 0.75f, y}), 2);
    EXPECT_EQ(field->GetCharacterIndexFromPosition({1000, y}), 3);

    Ref<PlatformInputField> lines = MakeField(200, true);
    Focus(lines);
    Type(lines, u"ab\rcd");
    PlayFrames(1);
    // In a multi-line field a point above the first line gives the start, and one below the last
    // line gives the end of the visible text.
    EXPECT_EQ(lines->GetCharacterIndexFromPosition({0, 1000}), 0);
    EXPECT_EQ(lines->GetCharacterIndexFromPosition({0, -1000}), lines->textComponent()->cachedTextGenerator()->characterCountVisible());
}

TEST_F(InputFieldTest, ANarrowSingleLineFieldShowsTheWindowAroundTheCaret)
{
    Ref<PlatformInputField> field = MakeField(40);
    Focus(field);
    Type(field, u"abcdefghijklmnop");
    // Typing leaves the caret at 16, so the window must reach to the end, and 40 units are too
    // narrow for all the letters, so it cannot begin at 0.
    EXPECT_EQ(field->m_DrawEnd, 16);
    EXPECT_GT(field->m_DrawStart, 0);
    const std::string shown = Label(field);
    EXPECT_EQ(shown, std::string("abcdefghijklmnop").substr(size_t(field->m_DrawStart)));
    // With the caret back at the start the window is moved there and the end is what gets cut off.
    // The label always equals the part from m_DrawStart to m_DrawEnd.
    Key(field, kKeyHome);
    EXPECT_EQ(field->m_DrawStart, 0);
    EXPECT_LT(field->m_DrawEnd, 16);
    EXPECT_EQ(Label(field), std::string("abcdefghijklmnop").substr(0, size_t(field->m_DrawEnd)));
}

TEST_F(InputFieldTest, OnThePhoneWithVisibleMobileInputNoCaretIsDrawn)
{
    Ref<Field> field = MakeField<Field>();
    Focus(field);
    PlayFrames(2);
    Ref<S::Transform> parent = field->transform();
    for (int i = 0; i < parent->childCount(); ++i)
        EXPECT_EQ(U8(parent->GetChild(i)->name()).find("Input Caret"), std::string::npos);

    // The counterpart proves that the check above looks for the right name: a field that edits in
    // place does have the child, named after its object "Field".
    Ref<PlatformInputField> desk = MakeField();
    Focus(desk);
    PlayFrames(1);
    bool found = false;
    for (int i = 0; i < desk->transform()->childCount(); ++i)
        found |= U8(desk->transform()->GetChild(i)->name()) == "Field Input Caret";
    EXPECT_TRUE(found);
}

TEST_F(InputFieldTest, DraggingLeftOfANarrowFieldMovesTheFocusLeftWhileOutside)
{
    Ref<PlatformInputField> field = MakeField(40);
    Focus(field);
    Type(field, u"abcdefghijklmnopqrst");
    PlayFrames(1);
    Ref<S::EventSystems::PointerEventData> drag = MakeRef<S::EventSystems::PointerEventData>(system);
    // The field spans x 20 to 220 on its object's default width, but here it is 40 wide and spans
    // 20 to 60, with y from 100 to 130; the point is 15 to its left.
    drag->position = {5, 115}; // left of the field, at its height
    field->OnBeginDrag(drag);
    field->OnDrag(drag);
    EXPECT_TRUE(drag->used());
    const int32_t start = field->selectionFocusPosition();
    PlayFrames(15); // half a second: a step every 0.05 s, at whole frames
    // A step every 0.05 s gives 10 in half a second. Frames last 0.033 s, so a wait may end only
    // on the second frame, 0.067 s, which gives about 7. The bounds of 6 and 11 allow for both.
    const int32_t moved = start - field->selectionFocusPosition();
    EXPECT_GE(moved, 6);
    EXPECT_LE(moved, 11);
    EXPECT_EQ(field->selectionAnchorPosition(), 20); // shift-moves: the anchor stays
    field->OnEndDrag(drag);
    // The position is taken after the drag has ended and must still hold six frames later; a step
    // that went on running would have moved it.
    const int32_t stopped = field->selectionFocusPosition();
    PlayFrames(6);
    EXPECT_EQ(field->selectionFocusPosition(), stopped);

    // A right-button drag does nothing.
    Ref<S::EventSystems::PointerEventData> right = MakeRef<S::EventSystems::PointerEventData>(system);
    // The point is the same as before, so only the button can be the reason that the event stays
    // unused.
    right->button = S::EventSystems::PointerEventData::InputButton::Right;
    right->position = {5, 115};
    field->OnDrag(right);
    EXPECT_FALSE(right->used());
}

TEST_F(InputFieldTest, PressingAFocusedFieldPutsTheCaretUnderThePointer)
{
    Ref<PlatformInputField> field = MakeField();
    Focus(field);
    Type(field, u"WWWW");
    PlayFrames(1);
    S::TextGenerator::CharacterList& characters = *field->textComponent()->cachedTextGenerator()->characters();
    // Screen x of the right half of character 2: the field sits at x 20.
    const float x = 20 + characters[2].cursorPos.x + characters[2].charWidth * 0.75f;
    Ref<S::EventSystems::PointerEventData> press = MakeRef<S::EventSystems::PointerEventData>(system);
    // The height 115 is the middle of the field, which spans 100 to 130. The x in the right half
    // of character 2 rounds to the place after it, so the caret goes to 3.
    press->position = {x, 115};
    field->OnPointerDown(press);
    EXPECT_EQ(field->caretPosition(), 3);
    // The field had its caret at 4; the press moves both ends, so no selection is left between the
    // old and the new place.
    EXPECT_EQ(field->selectionAnchorPosition(), 3);
    EXPECT_TRUE(press->used());
}

TEST_F(InputFieldTest, ATextComponentOrFontDestroyedWhileFocusedBreaksNothing)
{
    Ref<PlatformInputField> other = MakeField();
    Focus(other);
    Type(other, u"xyz");
    PlayFrames(1);
    // Only the label goes; the field stays focused and must go on taking keys with no text to lay
    // out.
    S::Object::DestroyImmediate(other->textComponent());
    EXPECT_TRUE(other->textComponent() == nullptr);
    Type(other, u"w"); // no font to test glyphs against: dropped
    Key(other, kKeyBackspace);
    Key(other, kKeyLeft, 0, kShift);
    PlayFrames(2);
    // Of the three keys only Backspace changed the text: 'w' was dropped, so the 'z' was removed,
    // and the move with Shift touches the selection alone.
    EXPECT_EQ(U8(other->text()), "xy");
    other->DeactivateInputField();
    EXPECT_FALSE(other->isFocused());

    Ref<PlatformInputField> field = MakeField();
    Focus(field);
    Type(field, u"abc");
    PlayFrames(1);
    // Here the text component lives on and only its font is gone. "d" is dropped, and Backspace
    // then takes the 'c', so editing works although the label can no longer follow.
    font->Destroy(); // the label stops updating; typed characters are dropped
    Type(field, u"d");
    Key(field, kKeyBackspace);
    PlayFrames(1);
    EXPECT_EQ(U8(field->text()), "ab");
}

TEST_F(InputFieldTest, ACaretBeyondTheDrawnCharactersSitsAtTheOrigin)
{
    Ref<PlatformInputField> field = MakeField();
    Focus(field);
    Type(field, u"ab");
    PlayFrames(1);
    // The caret's place among the drawn characters is counted from m_DrawStart: 2 - (-10) = 12,
    // far more than "ab" has.
    field->m_DrawStart = -10; // the caret lands past the characters the text drew
    field->m_CaretVisible = true;
    auto vbo = MakeRef<System::Collections::Generic::List<S::UIVertex>>();
    field->OnFillVBO(*vbo);
    ASSERT_EQ(vbo->Count(), 4);
    EXPECT_NEAR((*vbo)[0].position.x, 0, 1.0f);
    EXPECT_NEAR((*vbo)[3].position.y, 0, 1.0f);
}

// Two lines of 18 fit the 40-unit text rect: with the caret on the last
// line the window holds the last two lines; back at the start it grows
// downwards from the caret's line.
TEST_F(InputFieldTest, AMultiLineWindowHoldsTheLinesThatFitAroundTheCaret)
{
    Ref<PlatformInputField> field = MakeField(200, true);
    // Made lower than the field before the typing starts, so that 40 / 18 leaves room for two
    // whole lines.
    field->textComponent()->rectTransform()->set_sizeDelta({200, 40});
    Focus(field);
    Type(field, u"a\rb\rc\rd");
    // The text is "a\nb\nc\nd", 7 characters, with lines starting at 0, 2, 4 and 6. The last two
    // lines are the range from 4 to 7.
    ASSERT_EQ(field->m_DrawStart, 4) << Label(field);
    EXPECT_EQ(field->m_DrawEnd, 7);
    EXPECT_EQ(Label(field), "c\nd");
    // Home goes to the start of the whole text, not of the line. The window then covers the first
    // two lines with their breaks, from 0 to 4.
    Key(field, kKeyHome);
    EXPECT_EQ(field->m_DrawStart, 0);
    EXPECT_EQ(field->m_DrawEnd, 4);
    EXPECT_EQ(Label(field), "a\nb\n");
}

// The label callbacks the field registers on its text component point back
// at the field: once it is destroyed nothing but the test holds it.
TEST_F(InputFieldTest, ADestroyedFieldIsNotKeptAliveByItsLabelCallbacks)
{
    Ref<Field> field = MakeField();
    field->set_text(Str("hello"));
    PlayFrames(1);
    S::Object::DestroyImmediate(field->gameObject());
    // One frame is played after the destruction, so that work still waiting for a frame can let go
    // of its references before they are counted.
    PlayFrames(1);
    // The one reference is the local variable. A callback that still held the field would add to
    // the count, and field and label would keep each other alive.
    EXPECT_EQ(field->GetRefCount(), 1);
}
} // namespace UITesting
