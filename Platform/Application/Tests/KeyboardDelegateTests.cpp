/*
 * Drives the on-screen keyboard through its free functions and checks the state of the single
 * KeyboardDelegate behind them. Showing makes the keyboard active at once, but the entry view
 * takes focus only in the next turn of the main run loop, so tests run a turn before they report
 * keyboard frames. Those reports set the keyboard area and place the entry view above it. Delegate
 * and run loop outlive a test, so the fixture clears both before and after each one.
 */
#include "Platform/Application/KeyboardDelegate.h"
#include "Platform/Application/RunLoop.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kNumberPad = 4, kEmailAddress = 7;

class KeyboardDelegateTest : public testing::Test
{
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear()
    {
        KeyboardDelegate::Destroy();
        GetMainRunLoop().Reset();
    }
    // A null text is allowed and shows as an empty string.
    static void Show(int type, const char* text, bool multiline = false)
    {
        RuvovKeyboardShow(type, true, multiline, false, false, text, "hint");
    }
    static std::string Text()
    {
        std::string text;
        RuvovKeyboardGetText(text);
        return text;
    }
    // Instance makes a delegate when there is none, so reading the state can create one; Exists
    // asks without doing so.
    static const KeyboardDelegate& State() { return KeyboardDelegate::Instance(); }
};

// A canceled input counts as done as well as canceled, so callers have to check both to tell it
// from an accepted one.
TEST_F(KeyboardDelegateTest, CancelAfterTypingGivesBackTheShownText)
{
    Show(0, "start");
    RuvovKeyboardSetText("typed over");
    EXPECT_EQ(Text(), "typed over");
    FinishOnScreenKeyboard(true);
    EXPECT_EQ(Text(), "start");
    EXPECT_TRUE(RuvovKeyboardIsDone());
    EXPECT_TRUE(RuvovKeyboardWasCanceled());
    EXPECT_FALSE(RuvovKeyboardIsActive());
}

TEST_F(KeyboardDelegateTest, ShowingWhileActiveEndsTheInputAndStartsANewOne)
{
    Show(0, "first");
    RuvovKeyboardSetText("edited");
    Show(kEmailAddress, nullptr);
    EXPECT_TRUE(RuvovKeyboardIsActive());
    EXPECT_FALSE(RuvovKeyboardIsDone());
    EXPECT_EQ(State().type, kEmailAddress);
    EXPECT_EQ(Text(), "");
    // Only the second show puts an entry view up.
    GetMainRunLoop().RunOneTurn();
    EXPECT_TRUE(State().focused);
    // Hiding, like showing, moves the focus in the next turn.
    RuvovKeyboardHide();
    GetMainRunLoop().RunOneTurn();
    EXPECT_FALSE(State().focused);
}

TEST_F(KeyboardDelegateTest, HideInputAppliesToTypesThatAllowIt)
{
    struct Case
    {
        int type;
        bool hides;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {6, false}, {7, true}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(KeyboardTypeHidesInput(c.type, true), c.hides) << c.type;
        EXPECT_FALSE(KeyboardTypeHidesInput(c.type, false)) << c.type;
    }
    // Set before any show, the setting is kept and applied by each show according to its type: the
    // number pad keeps its entry view, the e-mail keyboard loses it and gets another return key.
    RuvovKeyboardSetInputHidden(true);
    Show(kNumberPad, "");
    EXPECT_FALSE(State().entryHidden);
    EXPECT_EQ(State().returnKeyType, 0);
    Show(kEmailAddress, "");
    EXPECT_TRUE(State().entryHidden);
    EXPECT_EQ(State().returnKeyType, 9);
}

TEST_F(KeyboardDelegateTest, TheHideSettingTakesEffectAtOnceOnlyWhileActive)
{
    Show(kEmailAddress, "");
    GetMainRunLoop().RunOneTurn();
    // The entry view counts as shown only once the keyboard has reported its frame.
    KeyboardDidShow({0, 264, 320, 216});
    EXPECT_TRUE(State().entryShown);
    RuvovKeyboardSetInputHidden(true);
    EXPECT_TRUE(State().entryHidden);
    EXPECT_FALSE(State().entryShown);

    RuvovKeyboardHide();
    RuvovKeyboardSetInputHidden(false);
    EXPECT_TRUE(State().entryHidden);  // unchanged until the next show
    Show(kEmailAddress, "");
    EXPECT_FALSE(State().entryHidden);
}

// The keyboard's top is at 264. A single-line entry is 48 high and the 20.7 offset is cut to 20,
// so it starts at 196. The queried area runs from there to the keyboard's bottom at 480, gap
// included, which makes it 284 high. A multiline entry is 75 high with 326 and 100 with 163.
TEST_F(KeyboardDelegateTest, TheEntryViewSitsJustAboveTheKeyboard)
{
    Show(0, "", false);
    GetMainRunLoop().RunOneTurn();
    const KeyboardRect keyboard{0, 264, 320, 216};
    PositionKeyboardInput(keyboard, 326, 20.7f);
    EXPECT_EQ(State().entryFrame, (KeyboardRect{0, 264 - 48 - 20, 320, 48}));
    EXPECT_EQ(State().fieldWidth, 320 - 154);
    EXPECT_EQ(State().area, keyboard);
    EXPECT_EQ(QueryKeyboardArea(), (KeyboardRect{0, 196, 320, 284}));

    Show(0, "", true);
    GetMainRunLoop().RunOneTurn();
    PositionKeyboardInput(keyboard, 326, 0);
    EXPECT_EQ(State().entryFrame, (KeyboardRect{0, 264 - 75, 320, 75}));
    PositionKeyboardInput(keyboard, 163, 0);
    EXPECT_EQ(State().entryFrame, (KeyboardRect{0, 264 - 100, 320, 100}));
}

// A keyboard whose top is at 480 in a view 480 high is off screen, so its area is emptied.
// Activity depends on focus instead, and ends with the system's hide only after focus is gone.
// Such a hide does not mark the input as done.
TEST_F(KeyboardDelegateTest, AFrameBelowTheViewCountsAsHidden)
{
    Show(0, "");
    GetMainRunLoop().RunOneTurn();
    KeyboardDidChangeFrame({0, 264, 320, 216}, 480);
    EXPECT_EQ(State().area, (KeyboardRect{0, 264, 320, 216}));
    // Still the entry view's first responder: the keyboard stays active.
    KeyboardDidChangeFrame({0, 480, 320, 216}, 480);
    EXPECT_EQ(State().area, KeyboardRect{});
    EXPECT_FALSE(State().entryShown);
    EXPECT_TRUE(RuvovKeyboardIsActive());
    // Once the entry view let go, the system's hide ends the activity.
    KeyboardDelegate::Instance().focused = false;
    KeyboardWillHide();
    EXPECT_FALSE(RuvovKeyboardIsActive());
    EXPECT_FALSE(RuvovKeyboardIsDone());
}

// Both steps act at once, with no run loop turn between them. The rotating flag tells this loss of
// focus from the end of an input.
TEST_F(KeyboardDelegateTest, ReorientationTakesTheEntryViewDownAndPutsItBack)
{
    KeyboardDelegate::StartReorientation();  // no keyboard: nothing
    EXPECT_FALSE(State().rotating);
    Show(0, "");
    GetMainRunLoop().RunOneTurn();
    KeyboardDelegate::StartReorientation();
    EXPECT_TRUE(State().rotating);
    EXPECT_FALSE(State().focused);
    KeyboardDelegate::FinishReorientation();
    EXPECT_FALSE(State().rotating);
    EXPECT_TRUE(State().focused);
}

TEST_F(KeyboardDelegateTest, TheHostKeyboardComesUpOneTurnAfterFocusAndGoesAfterIt)
{
    // A view of 320 by 480 with a keyboard 216 high puts the keyboard's top at 264.
    SetHostKeyboardView(320, 480, 216);
    Show(0, "");
    EXPECT_TRUE(RuvovKeyboardIsActive());  // at once, before anything is on screen
    GetMainRunLoop().RunOneTurn();
    EXPECT_TRUE(State().focused);
    EXPECT_FALSE(State().entryShown);
    // The first turn gave the entry view focus, and that queued the keyboard's arrival for this
    // one.
    GetMainRunLoop().RunOneTurn();
    EXPECT_EQ(State().area, (KeyboardRect{0, 264, 320, 216}));
    EXPECT_TRUE(State().entryShown);
    EXPECT_EQ(State().entryFrame, (KeyboardRect{0, 264 - 48, 320, 48}));

    FinishOnScreenKeyboard(false);
    GetMainRunLoop().RunOneTurn();
    EXPECT_EQ(State().area, KeyboardRect{});
    EXPECT_FALSE(RuvovKeyboardIsActive());
    EXPECT_TRUE(RuvovKeyboardIsDone());
    // Puts the host view back to zeros, so that later tests get keyboard frames only from their
    // own calls.
    SetHostKeyboardView(0, 0, 0);
}

TEST_F(KeyboardDelegateTest, InvalidUTF8IsMadeValid)
{
    // The literal is split because \xffb would be read as one hex escape. The invalid byte becomes
    // U+FFFD, the bytes ef bf bd, as does the lone lead byte c3 below; the valid pair c3 ab is
    // left alone.
    Show(0, "a\xff" "b");
    const std::string shown = Text();
    EXPECT_EQ(shown, "a\xef\xbf\xbd" "b");
    RuvovKeyboardSetText("\xc3");
    EXPECT_EQ(Text(), "\xef\xbf\xbd");
    RuvovKeyboardSetText("Zo\xc3\xab");
    EXPECT_EQ(Text(), "Zo\xc3\xab");
}
} // namespace

using KeyboardDelegateDeathTest = KeyboardDelegateTest;

// The threadsafe style starts the program anew for each EXPECT_DEATH and runs this test up to that
// statement, so the steps before it must work in a fresh process too. Both deaths need a delegate
// that already exists.
TEST_F(KeyboardDelegateDeathTest, OneDelegatePerProcess)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // Queries make no delegate; the launch's Initialize makes the one.
    EXPECT_FALSE(RuvovKeyboardIsActive());
    EXPECT_FALSE(KeyboardDelegate::Exists());
    KeyboardDelegate::Initialize();
    KeyboardDelegate& made = KeyboardDelegate::Instance();
    EXPECT_FALSE(RuvovKeyboardIsActive()); // made, not shown
    Show(0, "x");
    EXPECT_EQ(&made, &KeyboardDelegate::Instance());
    EXPECT_TRUE(RuvovKeyboardIsActive());

    EXPECT_DEATH(KeyboardDelegate::Initialize(), "\\[KeyboardDelegate Initialize\\] called after creating keyboard");
    EXPECT_DEATH({ KeyboardDelegate second; }, "You can have only one instance of KeyboardDelegate");

    // After Destroy a fresh delegate starts unshown.
    KeyboardDelegate::Destroy();
    EXPECT_FALSE(KeyboardDelegate::Exists());
    EXPECT_FALSE(KeyboardDelegate::Instance().shown);
    EXPECT_FALSE(RuvovKeyboardIsActive());
}
