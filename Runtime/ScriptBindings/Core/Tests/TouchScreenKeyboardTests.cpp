// TouchScreenKeyboard as script code uses it, over the shell's keyboard.
#include "Platform/Application/KeyboardDelegate.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "ScriptAPI/Input/TouchScreenKeyboard.h"

namespace BindingsTests
{
namespace S = DivivUvozev;
using Keyboard = S::TouchScreenKeyboard;

// Starts every test without a shell keyboard. The delegate is one shared object reached through
// Instance(), so text, options and flags set by one test would otherwise be seen by the next, and
// the handles made here hold only a record of their own beside it.
class KeyboardBindingsTest : public BindingsTest
{
protected:
    void SetUp() override
    {
        BindingsTest::SetUp();
        // The last test needs this, because it calls the shell functions while no keyboard exists.
        KeyboardDelegate::Destroy();
    }
    static Ref<Keyboard> Open(const char* text, bool secure = false)
    {
        // After the type the flags are autocorrection, multiline, secure and alert, in that order;
        // only secure varies between callers.
        return Keyboard::New(Str(text), S::TouchScreenKeyboardType::EmailAddress, true, false, secure, false, Str("address"));
    }
};

TEST_F(KeyboardBindingsTest, OpeningShowsTheSharedKeyboardWithTheOptions)
{
    Ref<Keyboard> keyboard = Open("me@", true);
    const KeyboardDelegate& shell = KeyboardDelegate::Instance();
    EXPECT_TRUE(keyboard->active());
    // The type crosses to the shell as a plain number, so the numeric value of EmailAddress is
    // pinned here and that of URL, 3, in the next test.
    EXPECT_EQ(shell.type, 7);
    EXPECT_TRUE(shell.autocorrection);
    EXPECT_TRUE(shell.secure);
    EXPECT_FALSE(shell.multiline);
    EXPECT_EQ(shell.placeholder, "address");
    EXPECT_EQ(keyboard->text()->ToUTF8(), "me@");

    // Writes into the shell's own text, which shows that the handle reads through to it and keeps
    // no copy.
    KeyboardDelegate::Instance().text = "me@example.org";  // typed
    EXPECT_EQ(keyboard->text()->ToUTF8(), "me@example.org");
    keyboard->set_text(Str("other"));
    EXPECT_EQ(shell.text, "other");
    EXPECT_FALSE(keyboard->done());
    FinishOnScreenKeyboard(false);
    EXPECT_TRUE(keyboard->done());
    EXPECT_FALSE(keyboard->wasCanceled());
    EXPECT_FALSE(keyboard->active());

    // Shown again with the same options and no text.
    keyboard->set_active(true);
    EXPECT_TRUE(keyboard->active());
    EXPECT_EQ(shell.text, "");
    EXPECT_EQ(shell.type, 7);
    EXPECT_EQ(shell.placeholder, "address");
    keyboard->set_active(false);
    EXPECT_FALSE(shell.active);

    Keyboard::set_hideInput(true);
    EXPECT_TRUE(shell.inputHidden);
}

TEST_F(KeyboardBindingsTest, TheShortOpenFormsPassNoSecureNoAlertAndNoPlaceholder)
{
    // Leaves secure set and the placeholder "address" behind, so the checks below fail if the
    // short form does not overwrite them.
    Open("before", true);
    Ref<Keyboard> keyboard = Keyboard::Open(Str("plain"), S::TouchScreenKeyboardType::URL, false, true);
    const KeyboardDelegate& shell = KeyboardDelegate::Instance();
    EXPECT_EQ(shell.type, 3);
    EXPECT_FALSE(shell.secure);
    EXPECT_FALSE(shell.alert);
    EXPECT_TRUE(shell.multiline);
    EXPECT_EQ(shell.placeholder, "");
    EXPECT_EQ(shell.text, "plain");
    // Destroy frees the record only, twice harmlessly.
    keyboard->Destroy();
    keyboard->Destroy();
    EXPECT_EQ(keyboard->m_Ptr, nullptr);
    EXPECT_TRUE(shell.active);
}

TEST_F(KeyboardBindingsTest, AHandleWithoutARecordAnswersEmptyAndChangesNothing)
{
    Ref<Keyboard> keyboard = Open("kept");
    // Binds the internal call by name, which allows a null handle to be passed; a member call
    // could not do that.
    S::InternalCall<void(Keyboard*)> destroy{"DivivUvozev.TouchScreenKeyboard::Destroy()"};
    destroy(keyboard.Get());
    EXPECT_EQ(keyboard->m_Ptr, nullptr);
    destroy(keyboard.Get());
    destroy(nullptr);

    EXPECT_EQ(keyboard->text()->ToUTF8(), "");
    EXPECT_FALSE(keyboard->active());
    EXPECT_FALSE(keyboard->done());
    EXPECT_FALSE(keyboard->wasCanceled());
    keyboard->set_text(Str("lost"));
    // With no record behind the handle this must not hide the keyboard, which belongs to the
    // shell.
    keyboard->set_active(false);
    // The shared keyboard itself stays as it was.
    EXPECT_EQ(KeyboardDelegate::Instance().text, "kept");
    EXPECT_TRUE(KeyboardDelegate::Instance().active);
}

TEST_F(KeyboardBindingsTest, LoadingALevelHidesTheKeyboardDestroyingTheHandleDoesNot)
{
    Ref<Keyboard> keyboard = Open("typed");
    S::InternalCall<void(Keyboard*)> destroy{"DivivUvozev.TouchScreenKeyboard::Destroy()"};
    destroy(keyboard.Get());
    EXPECT_TRUE(RuvovKeyboardIsActive());
    // Unloading a level ends the input even though no handle is left to ask for it, and the
    // keyboard then counts as done.
    GetGlobalCallbacks().afterLevelUnload.Invoke();
    EXPECT_FALSE(RuvovKeyboardIsActive());
    EXPECT_TRUE(RuvovKeyboardIsDone());
}

TEST_F(KeyboardBindingsTest, TheShellKeyboardAnswersFalseBeforeItExists)
{
    EXPECT_FALSE(RuvovKeyboardIsActive());
    EXPECT_FALSE(RuvovKeyboardIsDone());
    RuvovKeyboardSetText("ignored");
    RuvovKeyboardHide();
    // Starts non-empty to show that the getter clears the string when there is no keyboard.
    std::string text = "x";
    RuvovKeyboardGetText(text);
    EXPECT_EQ(text, "");
    // Finishing as cancelled without a keyboard leaves no cancelled state behind.
    FinishOnScreenKeyboard(true);
    EXPECT_FALSE(RuvovKeyboardWasCanceled());
}
} // namespace BindingsTests
