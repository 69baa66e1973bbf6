// Text fields as OnGUI code meets them over the shell's on-screen keyboard:
// a tap inside opens it with the field's text, Repaints take the typed
// text back, another field's tap takes the keyboard over, and password
// fields open it secure and draw masks.
#include <string>
#include "Platform/Application/KeyboardDelegate.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/ScriptBindings/Core/Tests/GUIFrameTest.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/TextEditor.h"

namespace BindingsTests
{
namespace
{
using S::GUI;

const S::Rect kFieldA{10, 10, 100, 20};
const S::Rect kFieldB{10, 40, 100, 20};

class GUITextFieldTest : public GUIFrameTest
{
protected:
    void SetUp() override
    {
        GUIFrameTest::SetUp();
        KeyboardDelegate::Destroy();
        GUI::hotTextField = -1;
        skin = S::ScriptableObject::CreateInstance<S::GUISkin>();
        skin->Apply();
        behaviour = &NewGUIScript();
    }
    void TearDown() override
    {
        GUI::hotTextField = -1;
        S::Object::DestroyImmediate(skin);
        skin = nullptr;
        GUIFrameTest::TearDown();
    }
    // One pass with two fields; answers their texts after it, and the GUI's changed flag.
    struct Result
    {
        std::string a, b;
        bool changed = false;
        int typeAfter = -1;
    };
    Result Pass(int type, Vector2f mouse, const std::string& a, const std::string& b = "b text", int maxLength = -1,
                const char* secret = nullptr)
    {
        Result result;
        GUIScript::body = [&] {
            GUI::set_skin(skin);
            Ref<S::GUIContent> first = MakeRef<S::GUIContent>(Str(a.c_str()));
            const int32_t idA = S::GUIUtility::GetControlID(S::FocusType::Keyboard, kFieldA);
            GUI::DoTextField(kFieldA, idA, first, false, maxLength, skin->textField(), secret ? Str(secret) : nullptr, u'*');
            result.a = first->m_Text->ToUTF8();
            result.b = GUI::TextArea(kFieldB, Str(b.c_str()), skin->textArea())->ToUTF8();
            result.changed = GetGUIState().changed;
            result.typeAfter = int(S::Event::current()->rawType());
        };
        Run(*behaviour, type, mouse);
        return result;
    }
    static KeyboardDelegate& Shell() { return KeyboardDelegate::Instance(); }

    Ref<S::GUISkin> skin;
    MonoBehaviour* behaviour = nullptr;
};

TEST_F(GUITextFieldTest, ALimitCutsTheTextToItsFirstCodeUnits)
{
    struct Case
    {
        int maxLength;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {{5, "abcdefgh", "abcde"}, {-1, "abcdefgh", "abcdefgh"}, {0, "abc", ""}, {8, "abcdefgh", "abcdefgh"}};
    for (const Case& c : cases)
        EXPECT_EQ(Pass(InputEvent::kRepaint, {0, 0}, c.text, "b", c.maxLength).a, c.shown) << c.maxLength;
}

TEST_F(GUITextFieldTest, ACutThroughASurrogatePairKeepsItsFirstHalf)
{
    std::u16string shown;
    GUIScript::body = [&] {
        Ref<S::GUIContent> content = MakeRef<S::GUIContent>(System::String::New(std::u16string_view(u"ab\U0001F600c")));
        GUI::DoTextField(kFieldA, 1, content, false, 3, skin->textField(), nullptr, u'*');
        shown = std::u16string(content->m_Text->View());
    };
    Run(*behaviour, InputEvent::kRepaint, {0, 0});
    EXPECT_EQ(shown, std::u16string(u"ab\xD83D"));
}

TEST_F(GUITextFieldTest, ATapInsideOpensTheKeyboardAndRepaintsFollowItUntilDone)
{
    // Outside both fields: no keyboard, the event stays unused.
    EXPECT_EQ(Pass(InputEvent::kMouseDown, {150, 15}, "abc").typeAfter, InputEvent::kMouseDown);
    EXPECT_FALSE(Shell().active);
    EXPECT_EQ(GUI::hotTextField, -1);

    const Result tapped = Pass(InputEvent::kMouseDown, {20, 15}, "abc");
    EXPECT_EQ(tapped.typeAfter, InputEvent::kUsed);
    EXPECT_TRUE(Shell().active);
    EXPECT_EQ(Shell().text, "abc");
    EXPECT_FALSE(Shell().secure);
    Shell().text = "abcd";
    // Key events do not edit; the Repaint takes the typed text.
    EXPECT_EQ(Pass(InputEvent::kKeyDown, {20, 15}, "abc").a, "abc");
    Result shown = Pass(InputEvent::kRepaint, {20, 15}, "abc");
    EXPECT_EQ(shown.a, "abcd");
    EXPECT_FALSE(shown.changed);
    FinishOnScreenKeyboard(false);
    shown = Pass(InputEvent::kRepaint, {20, 15}, "abcd");
    EXPECT_EQ(shown.a, "abcd");
    EXPECT_TRUE(shown.changed);
    // Done: the field no longer follows the keyboard, and changed is not raised again.
    Shell().text = "later";
    shown = Pass(InputEvent::kRepaint, {20, 15}, "abcd");
    EXPECT_EQ(shown.a, "abcd");
    EXPECT_FALSE(shown.changed);
}

TEST_F(GUITextFieldTest, TappingAnotherFieldTakesTheKeyboardOver)
{
    Pass(InputEvent::kMouseDown, {20, 15}, "first");
    const int32_t idA = GUI::hotTextField;
    Pass(InputEvent::kMouseDown, {20, 45}, "first", "second");
    EXPECT_NE(GUI::hotTextField, idA);
    EXPECT_EQ(S::GUIUtility::keyboardControl(), GUI::hotTextField);
    EXPECT_EQ(Shell().text, "second");
    EXPECT_TRUE(Shell().multiline);
    Shell().text = "typed";
    const Result shown = Pass(InputEvent::kRepaint, {20, 45}, "first", "second");
    EXPECT_EQ(shown.a, "first");
    EXPECT_EQ(shown.b, "typed");
}

TEST_F(GUITextFieldTest, APasswordFieldOpensSecureWithTheRealTextWhichItKeeps)
{
    Pass(InputEvent::kMouseDown, {20, 15}, "", "b", -1, "pin1");
    EXPECT_TRUE(Shell().secure);
    EXPECT_EQ(Shell().text, "pin1");
    Shell().text = "pin12";
    EXPECT_EQ(Pass(InputEvent::kRepaint, {20, 15}, "", "b", -1, "pin1").a, "pin12");
}

TEST_F(GUITextFieldTest, MasksShowOnRepaintAndPressesOnly)
{
    struct Case
    {
        int type;
        const char* password;
        const char* shown;
    };
    const Case cases[] = {{InputEvent::kRepaint, "abc", "***"}, {InputEvent::kMouseDown, "abc", "***"},
                          {InputEvent::kLayout, "abc", "abc"},  {InputEvent::kKeyDown, "abc", "abc"},
                          {InputEvent::kRepaint, "", ""}};
    for (const Case& c : cases)
    {
        std::string shown;
        GUIScript::body = [&] { shown = GUI::PasswordFieldGetStrToShow(Str(c.password), u'*')->ToUTF8(); };
        Run(*behaviour, c.type, {0, 0});
        EXPECT_EQ(shown, c.shown) << c.type;
    }
}

TEST_F(GUITextFieldTest, TheEditorFollowsTheKeyboardControlAndKeepsItsIndicesInTheText)
{
    Ref<S::TextEditor> editor = MakeRef<S::TextEditor>();
    editor->content = S::GUIContent::New(Str("hello"));
    editor->controlID = 7;
    editor->pos = 99;
    editor->m_iAltCursorPos = 50;
    S::GUIUtility::set_keyboardControl(7);
    editor->ClampPos();
    // Gaining focus selects a single line whole.
    EXPECT_TRUE(editor->m_HasFocus);
    EXPECT_EQ(editor->pos, 0);
    EXPECT_EQ(editor->selectPos, 5);
    EXPECT_EQ(editor->m_iAltCursorPos, -1);
    editor->scrollOffset = S::Vector2(3, 4);
    editor->pos = -2;
    S::GUIUtility::set_keyboardControl(0);
    editor->ClampPos();
    EXPECT_FALSE(editor->m_HasFocus);
    EXPECT_FLOAT_EQ(editor->scrollOffset.x, 0);
    EXPECT_FLOAT_EQ(editor->scrollOffset.y, 0);
    EXPECT_EQ(editor->pos, 0);
    // A multi-line field puts cursor and anchor at the start.
    editor->multiline = true;
    editor->pos = editor->selectPos = 4;
    editor->m_iAltCursorPos = 50;
    S::GUIUtility::set_keyboardControl(7);
    editor->ClampPos();
    EXPECT_EQ(editor->pos, 0);
    EXPECT_EQ(editor->selectPos, 0);
    EXPECT_EQ(editor->m_iAltCursorPos, 5);
    S::GUIUtility::set_keyboardControl(0);
}

TEST_F(GUITextFieldTest, FieldsOutsideOnGUIRaise)
{
    EXPECT_EQ(Raised([&] { GUI::TextArea(kFieldA, Str("x"), skin->textArea()); }), kOutsideOnGUI);
}
} // namespace
} // namespace BindingsTests
