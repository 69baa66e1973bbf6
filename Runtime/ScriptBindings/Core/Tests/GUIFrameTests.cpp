// The GUI pass as OnGUI code meets it: behaviours run through the engine's
// OnGUI driver with built events; GUIUtility, GUIClip, GUILayoutUtility and
// Event.current answer through the registered internal calls.
#include <cstring>
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/ScriptBindings/Core/Tests/GUIFrameTest.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/ExitGUIException.h"
#include "ScriptAPI/IMGUI/GUIClip.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/RectOffset.h"

namespace BindingsTests
{
namespace S = DivivUvozev;
using S::FocusType;
using S::GUIUtility;

// Whether an ID repeats depends on the order and hints of the requests, so one body runs under
// three event types and makes the same four requests each time. Each pass appends its own row,
// which keeps the rows comparable position by position.
TEST_F(GUIFrameTest, LayoutMouseDownAndRepaintGiveTheSameControlIDs)
{
    MonoBehaviour& behaviour = NewGUIScript();
    std::vector<std::vector<int>> passes;
    std::vector<S::Event*> seen;
    // The body captures the locals by reference and Run calls it before returning, so passes and
    // seen are filled by the time the checks read them.
    GUIScript::body = [&] {
        const S::Rect rect{0, 0, 10, 10};
        // The order of these requests is part of the test. Elements of a braced list are evaluated
        // left to right, whereas function arguments have no fixed order, so moving these calls
        // into an argument list could change which request gets which ID.
        passes.push_back({GUIUtility::GetControlID(FocusType::Native), GUIUtility::GetControlID(0, FocusType::Native),
                          GUIUtility::GetControlID(FocusType::Keyboard, rect),
                          GUIUtility::GetControlID(5, FocusType::Passive, rect)});
        seen.push_back(S::Event::current().Get());
    };
    for (int type : {InputEvent::kLayout, InputEvent::kMouseDown, InputEvent::kRepaint})
        Run(behaviour, type);
    // An assertion rather than an expectation, because the lines below index passes and seen and
    // would read past the end if a pass had not run its body.
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[1], passes[0]);
    EXPECT_EQ(passes[2], passes[0]);
    EXPECT_EQ(passes[0][1], passes[0][0] + 1);  // (focus) and (0, focus) are two requests of one hint
    // Every pass reads the one master event.
    EXPECT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
    EXPECT_EQ(Console(), "");
}

// Run would call SetEvent, so this test writes the type straight into the state's current event
// and calls DispatchOnGUI itself. The script side must still see that event.
TEST_F(GUIFrameTest, WithoutAnEventHandedInTheDriverGivesTheStatesEventToTheMasterEvent)
{
    MonoBehaviour& behaviour = NewGUIScript();
    GetGUIState().currentEvent->type = InputEvent::kRepaint;  // never passed through SetEvent
    // Starts at a value other than the expected one, so a body that did not run fails the check
    // below.
    S::EventType seen = S::EventType::Ignore;
    GUIScript::body = [&] { seen = S::Event::current()->rawType(); };
    behaviour.DispatchOnGUI(1, 0);
    EXPECT_EQ(seen, S::EventType::Repaint);
    // Compares addresses: the script event must wrap the very record the GUI state points to, not
    // a copy with the same type.
    EXPECT_EQ(GetGUIState().currentEvent, S::Event::current()->m_Ptr);
    EXPECT_EQ(Console(), "");
}

// Use comes before the requests, so the four overloads all meet an event that is already used.
// With hint or without, with rect or without, they must agree on -1.
TEST_F(GUIFrameTest, AUsedEventGivesEveryControlIDFormMinusOne)
{
    MonoBehaviour& behaviour = NewGUIScript();
    std::vector<int> ids;
    GUIScript::body = [&] {
        S::Event::current()->Use();
        const S::Rect rect{0, 0, 10, 10};
        ids = {GUIUtility::GetControlID(FocusType::Native), GUIUtility::GetControlID(3, FocusType::Keyboard),
               GUIUtility::GetControlID(3, FocusType::Keyboard, rect), GUIUtility::GetControlID(FocusType::Passive, rect)};
    };
    // The driver's result is checked too: a pass that used its event returns true, while the
    // failing Repaint pass in the exception test further down returns false.
    EXPECT_TRUE(Run(behaviour, InputEvent::kMouseDown));
    EXPECT_EQ(ids, (std::vector<int>{-1, -1, -1, -1}));
}

// The same check is made before, during and after a pass. The last one shows that the driver
// leaves the OnGUI depth where it found it, as a depth left at 1 would let calls through outside a
// pass.
TEST_F(GUIFrameTest, GUICallsOutsideOnGUIRaiseAndInsideDoNot)
{
    EXPECT_EQ(Raised([] { GUIUtility::CheckOnGUI(); }), kOutsideOnGUI);
    EXPECT_EQ(GUIUtility::Internal_GetGUIDepth(), 0);
    MonoBehaviour& behaviour = NewGUIScript();
    // Raised gives an empty string when nothing was raised, so the start value must be something
    // else; otherwise a body that did not run would pass as a quiet one.
    std::string inside = "not run";
    int depth = 0;
    GUIScript::body = [&] {
        inside = Raised([] { GUIUtility::CheckOnGUI(); });
        depth = GUIUtility::Internal_GetGUIDepth();
    };
    Run(behaviour, InputEvent::kRepaint);
    EXPECT_EQ(inside, "");
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(Raised([] { GUIUtility::CheckOnGUI(); }), kOutsideOnGUI);
}

// No behaviour runs for the first two requests. Both use hint 7, which inside a pass would be
// looked up for an owner, and here simply advances the counter by one.
TEST_F(GUIFrameTest, OutsideAnyPassControlIDsComeFromTheProcessCounter)
{
    const int first = GUIUtility::GetControlID(7, FocusType::Native);
    const int second = GUIUtility::GetControlID(7, FocusType::Native);
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);  // no owner list: the same hint never repeats an ID
    // A pass afterwards takes fresh IDs from the same counter.
    MonoBehaviour& behaviour = NewGUIScript();
    // first is above 0 and second is one more, so second is at least 2, and a body that did not
    // run would leave 0 and fail the final comparison.
    int inside = 0;
    GUIScript::body = [&] { inside = GUIUtility::GetControlID(7, FocusType::Native); };
    Run(behaviour, InputEvent::kLayout);
    EXPECT_GT(inside, second);
}

// EndGUIFromException is called directly with built exceptions, without a pass. A true result
// means the exception was an exit request and has been consumed; false leaves it to the caller to
// report.
TEST_F(GUIFrameTest, EndGUIFromExceptionRecognisesExitGUIOnlyAtTheFirstInnerLevel)
{
    auto exit = [] { return ScriptRuntime::NewException<S::ExitGUIException>(""); };
    // Puts the given exception one level further in. wrap(exit()) has the exit as its inner
    // exception, while wrap(wrap(exit())) has it as the inner exception of the inner one, which is
    // a level too deep to be recognised.
    auto wrap = [](Ref<System::Exception> inner) {
        Ref<System::Exception> outer = ScriptRuntime::NewException<System::InvalidOperationException>("wrapped");
        outer->SetInnerException(std::move(inner));
        return outer;
    };
    struct Case
    {
        const char* name;
        Ref<System::Exception> exception;
        bool consumed;
    };
    const Case cases[] = {
        {"null", nullptr, false},
        {"exit", exit(), true},
        {"wrapped exit", wrap(exit()), true},
        {"exit two levels down", wrap(wrap(exit())), false},
        {"other", ScriptRuntime::NewException<System::InvalidOperationException>("x"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUIUtility::EndGUIFromException(c.exception), c.consumed) << c.name;
}

// One body serves all four runs, because toRaise is captured by reference and changed between
// them. When it is set, the exception leaves the body between Push and Pop, so the clip stack is
// unbalanced at the moment the driver takes over.
TEST_F(GUIFrameTest, AnExceptionInOnGUIIsLoggedOnceAndTheStateIsRestoredForTheNext)
{
    MonoBehaviour& failing = NewGUIScript();
    MonoBehaviour& next = NewGUIScript();
    int runs = 0;
    Ref<System::Exception> toRaise;
    GUIScript::body = [&] {
        // Counted before the raise, so the runs that fail are included: two exits, one real
        // failure and one clean run make the 4 checked at the end.
        ++runs;
        S::GUIClip::Push(S::Rect{10, 10, 20, 20}, {}, {}, false);
        if (toRaise)
            ScriptRuntime::Raise(toRaise);
        S::GUIClip::Pop();
    };
    // An ExitGUIException, plain or wrapped once, ends the pass quietly.
    toRaise = ScriptRuntime::NewException<S::ExitGUIException>("");
    Run(failing, InputEvent::kRepaint);
    toRaise = ScriptRuntime::NewException<System::InvalidOperationException>("outer");
    toRaise->SetInnerException(ScriptRuntime::NewException<S::ExitGUIException>(""));
    Run(failing, InputEvent::kRepaint);
    EXPECT_EQ(Console(), "");

    toRaise = ScriptRuntime::NewException<System::InvalidOperationException>("broken OnGUI");
    // Unlike the two exits, this exception must reach the console once. The clip left pushed must
    // not add a GUIClip message of its own, and both the depth and the clip stack must be back at
    // their resting state.
    EXPECT_FALSE(Run(failing, InputEvent::kRepaint));
    EXPECT_EQ(console->CountContaining("broken OnGUI"), 1u) << Console();
    EXPECT_EQ(console->CountContaining("GUIClip"), 0u) << Console();
    EXPECT_EQ(GetGUIState().onGUIDepth, 0);
    EXPECT_TRUE(GetGUIState().clipState.GetStack().empty());

    // Emptied so that the last check sees nothing but what the second behaviour's pass logs.
    console->Clear();
    toRaise = nullptr;
    Run(next, InputEvent::kRepaint);
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(Console(), "");
}

// The roots are kept as plain pointers and compared by identity, since what matters is whether a
// pass found the same tree object, not whether two trees look alike.
TEST_F(GUIFrameTest, EachOwnerKeepsItsLayoutTreeFromLayoutToTheNextLayout)
{
    MonoBehaviour& behaviour = NewGUIScript();
    std::vector<S::GUILayoutGroup*> roots;
    GUIScript::body = [&] { roots.push_back(S::GUILayoutUtility::current()->topLevel.Get()); };
    Run(behaviour, InputEvent::kLayout);
    Run(behaviour, InputEvent::kRepaint);
    Run(behaviour, InputEvent::kLayout);
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[1], roots[0]);  // Repaint uses the tree the Layout event built
    EXPECT_NE(roots[2], roots[0]);  // the next Layout event starts a new one
    // After the pass the owner's cache is current again.
    EXPECT_EQ(S::GUILayoutUtility::current()->topLevel.Get(), roots[2]);
    EXPECT_EQ(S::GUILayoutUtility::current()->topLevel->windowID, -1);
}

// Layout is switched off by the 0 passed as layoutType in place of Run's default of 1, even though
// the event itself is a Layout event. The end of such a pass must still drop the text given to
// Temp.
TEST_F(GUIFrameTest, EndGUIWithoutLayoutStillClearsTheTemporaryContents)
{
    MonoBehaviour& behaviour = NewGUIScript();
    std::vector<S::GUILayoutGroup*> roots;
    GUIScript::body = [&] {
        S::GUIContent::Temp(Str("shown"));
        roots.push_back(S::GUILayoutUtility::current()->topLevel.Get());
    };
    for (int pass = 0; pass < 3; ++pass)
        Run(behaviour, InputEvent::kLayout, {5, 5}, 0);
    EXPECT_EQ(S::GUIContent::s_Text->m_Text, nullptr);
    // roots[0] is left out of the comparison on purpose: the first body ran before the owner's
    // cache had been selected, so it may have read another tree.
    ASSERT_EQ(roots.size(), 3u);
    // The first pass's end selected the owner's cache; with no layout its tree is never replaced.
    EXPECT_EQ(roots[2], roots[1]);
    EXPECT_EQ(S::GUILayoutUtility::current()->topLevel.Get(), roots[1]);
    EXPECT_EQ(S::GUIContent::none()->text()->ToUTF8(), "");
}

TEST_F(GUIFrameTest, TheTemporaryContentIsOneSharedObject)
{
    // Both names are references to what Temp returns, not copies. The second call therefore
    // rewrites the text seen through first as well, and code that keeps a temporary content past
    // the next call reads the newer text.
    const Ref<S::GUIContent>& first = S::GUIContent::Temp(Str("a"));
    const Ref<S::GUIContent>& second = S::GUIContent::Temp(Str("b"));
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(second->text()->ToUTF8(), "b");
    // Clearing drops the text but keeps the object, so second can still be read afterwards. The
    // separate none content must stay empty throughout.
    S::GUIContent::ClearStaticCache();
    EXPECT_EQ(second->m_Text, nullptr);
    EXPECT_EQ(S::GUIContent::none()->text()->ToUTF8(), "");
}

// Applies a script matrix to a point with the engine's own arithmetic. The bytes are copied as
// they are, so both matrix types must hold the same floats in the same order.
Vector2f Through(const S::Matrix4x4& m, Vector2f p)
{
    Matrix4x4f engine;
    std::memcpy(engine.m_Data, &m, sizeof engine.m_Data);
    return MultiplyGUIPoint(engine, p);
}

TEST_F(GUIFrameTest, RotateAroundPivotRotatesAfterTheCurrentMatrix)
{
    MonoBehaviour& behaviour = NewGUIScript();
    S::Matrix4x4 unchanged, rotated, scaledThenRotated;
    GUIScript::body = [&] {
        // A turn by 0 about any pivot must leave identity: the moves to the pivot and back cancel.
        // The comparison allows 1e-6 for float rounding.
        GUIUtility::RotateAroundPivot(0, S::Vector2(30, 40));
        unchanged = S::GUIClip::GetMatrix();
        // Starts from that identity. (20, 10) lies (10, 0) from the pivot; a quarter turn makes
        // this (0, 10), so the point lands on (10, 20).
        GUIUtility::RotateAroundPivot(90, S::Vector2(10, 10));
        rotated = S::GUIClip::GetMatrix();
        // SetMatrix replaces the matrix, so the earlier rotation does not carry over. The order of
        // scale and turn shows in the result: turning first would take (5, 0) to (20, 5) and
        // scaling would then give (40, 10) instead of (20, 10).
        S::GUIClip::SetMatrix(S::Matrix4x4::Scale(S::Vector3(2, 2, 1)));
        GUIUtility::RotateAroundPivot(90, S::Vector2(10, 10));
        scaledThenRotated = S::GUIClip::GetMatrix();
    };
    Run(behaviour, InputEvent::kRepaint);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(unchanged[i], S::Matrix4x4::identity()[i], 1e-6f) << i;
    const Vector2f p = Through(rotated, {20, 10});
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 20, 1e-4f);
    // (5, 0) scales to (10, 0), then turns about (10, 10) to (20, 10).
    const Vector2f q = Through(scaledThenRotated, {5, 0});
    EXPECT_NEAR(q.x, 20, 1e-4f);
    EXPECT_NEAR(q.y, 10, 1e-4f);
}

TEST_F(GUIFrameTest, ClipCallsWorkInTheTopClipSpaceAndRefuseASingularMatrix)
{
    MonoBehaviour& behaviour = NewGUIScript();
    S::Vector2 unclipped;
    S::Matrix4x4 kept;
    GUIScript::body = [&] {
        // The clip starts at (10, 20) with no scroll, so Unclip must map its local point (1, 2) to
        // (11, 22).
        S::GUIClip::Push(S::Rect{10, 20, 50, 50}, S::Vector2(0, 0), S::Vector2(0, 0), false);
        unclipped = S::GUIClip::Unclip(S::Vector2(1, 2));
        S::GUIClip::Pop();
        S::GUIClip::SetMatrix(S::Matrix4x4::Scale(S::Vector3(2, 2, 1)));
        // A z scale of 0 leaves the matrix without an inverse. It must be refused with one message
        // and the previous matrix kept, so m00 still reads 2 and not 1.
        S::GUIClip::SetMatrix(S::Matrix4x4::Scale(S::Vector3(1, 1, 0)));
        kept = S::GUIClip::GetMatrix();
    };
    Run(behaviour, InputEvent::kRepaint);
    EXPECT_EQ(unclipped, S::Vector2(11, 22));
    EXPECT_EQ(kept.m00, 2);
    EXPECT_EQ(console->CountContaining("Ignoring invalid matrix"), 1u) << Console();
}

TEST_F(GUIFrameTest, ControlStateReadsAndWritesTheGUIState)
{
    GUIUtility::set_hotControl(12);
    GUIUtility::set_keyboardControl(34);
    GUIUtility::set_mouseUsed(true);
    EXPECT_EQ(GetGUIState().GetHotControl(), 12);
    EXPECT_EQ(GUIUtility::hotControl(), 12);
    EXPECT_EQ(GUIUtility::keyboardControl(), 34);
    EXPECT_TRUE(GUIUtility::mouseUsed());
    GUIUtility::set_hotControl(0);
    GUIUtility::set_systemCopyBuffer(Str("copied"));
    EXPECT_EQ(GUIUtility::systemCopyBuffer()->ToUTF8(), "copied");
    // Null is accepted, and the buffer then reads back as an empty string, not as null and not as
    // the earlier text.
    GUIUtility::set_systemCopyBuffer(nullptr);
    EXPECT_EQ(GUIUtility::systemCopyBuffer()->ToUTF8(), "");
}

// --- Event ---------------------------------------------------------------------

class EventTextTest : public GUIFrameTest
{
protected:
    // Writes the fields straight into the engine record behind the script event, which gives exact
    // control over type, key, character and modifiers without going through the event's setters.
    static Ref<S::Event> Made(int type, int keyCode = 0, char16_t character = 0, int modifiers = 0, Vector2f mouse = {})
    {
        Ref<S::Event> event = MakeRef<S::Event>();
        InputEvent& record = *static_cast<InputEvent*>(event->m_Ptr);
        record.type = type;
        record.keyCode = keyCode;
        record.character = character;
        record.modifiers = modifiers;
        record.mousePosition = mouse;
        return event;
    }
};

TEST_F(EventTextTest, ToStringAndHashFollowTheFilteredType)
{
    GetGUIState().mouseInsideVisibleRect = true;
    struct Case
    {
        Ref<S::Event> event;
        const char* text;
        int32_t hash;
    };
    Ref<S::Event> command = Made(InputEvent::kExecuteCommand);
    static_cast<InputEvent*>(command->m_Ptr)->SetCommandName("Copy");
    // A key's hash is the key code times 37 with the modifier bits ORed in: 65 * 37 is 2405, which
    // already has bit 0 set, so Shift (1) leaves 2405 and Shift with Control (3) gives 2407.
    // Events that are neither key nor mouse start from 1 and give 37. A zero character prints as a
    // backslash and a 0, others as their number.
    const Case cases[] = {
        {Made(InputEvent::kKeyDown, 65, 10, 1), "Event:KeyDown   Character:10   Modifiers:Shift   KeyCode:65", 2405},
        {Made(InputEvent::kKeyUp, 65, 0, 3), "Event:KeyUp   Character:\\0   Modifiers:Shift, Control   KeyCode:65", 2407},
        {Made(InputEvent::kRepaint), "Repaint", 37},
        {Made(InputEvent::kLayout), "Layout", 37},
        {command, "Event: ExecuteCommand  \"Copy\"", 37},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.event->ToString()->ToUTF8(), c.text);
        EXPECT_EQ(c.event->GetHashCode(), c.hash) << c.text;
    }
    Ref<S::Event> mouse = Made(InputEvent::kMouseDown, 0, 0, 0, {1.5f, 2});
    EXPECT_EQ(mouse->ToString()->ToUTF8(), "Event: MouseDown   Position: " + S::Vector2(1.5f, 2).ToString()->ToUTF8() + " Modifiers: None");
    // The hash multiplies modulo 2^32, as the event's own does.
    EXPECT_EQ(mouse->GetHashCode(), int32_t(uint32_t(S::Vector2(1.5f, 2).GetHashCode()) * 37u));
    EXPECT_TRUE(mouse->isMouse());
    EXPECT_FALSE(mouse->isKey());

    // A disabled GUI turns the key into Ignore: no longer a key, printed by type alone.
    GetGUIState().enabled = false;
    Ref<S::Event> key = Made(InputEvent::kKeyDown, 65);
    EXPECT_FALSE(key->isKey());
    EXPECT_EQ(key->ToString()->ToUTF8(), "Ignore");
    // As both events now read as Ignore, the key comparison no longer applies and two separate
    // objects count as different, although their records are identical.
    EXPECT_FALSE(key->Equals(Made(InputEvent::kKeyDown, 65).Get()));
}

TEST_F(EventTextTest, EqualityComparesTypeModifiersAndKeyOrPosition)
{
    GetGUIState().mouseInsideVisibleRect = true;
    Ref<S::Event> a = Made(InputEvent::kMouseDown, 0, 0, 0, {10, 10});
    EXPECT_TRUE(a->Equals(a.Get()));
    EXPECT_FALSE(a->Equals(nullptr));
    // Floats near 10 are about 0.00000095 apart, so this value is really a different float, one
    // step above 10. Positions are thus compared with a tolerance, and the next line shows that
    // 0.0001 already exceeds it.
    EXPECT_TRUE(a->Equals(Made(InputEvent::kMouseDown, 0, 0, 0, {10.000001f, 10}).Get()));
    EXPECT_FALSE(a->Equals(Made(InputEvent::kMouseDown, 0, 0, 0, {10.0001f, 10}).Get()));
    EXPECT_FALSE(a->Equals(Made(InputEvent::kMouseDown, 0, 0, 1, {10, 10}).Get()));
    EXPECT_FALSE(a->Equals(Made(InputEvent::kMouseUp, 0, 0, 0, {10, 10}).Get()));
    // An object of another class must give false rather than raise.
    EXPECT_FALSE(a->Equals(Str("MouseDown").Get()));
    // The character, here 97 against 0, takes no part in the comparison of keys; the key code
    // does.
    EXPECT_TRUE(Made(InputEvent::kKeyDown, 65)->Equals(Made(InputEvent::kKeyDown, 65, 97).Get()));
    EXPECT_FALSE(Made(InputEvent::kKeyDown, 65)->Equals(Made(InputEvent::kKeyDown, 66).Get()));
    // Two events of another type are equal only as one object.
    Ref<S::Event> repaint = Made(InputEvent::kRepaint);
    EXPECT_FALSE(repaint->Equals(Made(InputEvent::kRepaint).Get()));
    EXPECT_TRUE(repaint->Equals(repaint.Get()));
}
} // namespace BindingsTests

namespace BindingsTests
{
TEST_F(GUIFrameTest, RectOffsetGrowsShrinksAndPrintsItsRect)
{
    // The arguments are left, right, top and bottom. Add moves the corner out by left and top, 10
    // - 1 and 10 - 3, and enlarges the size by both sides, 100 + 3 and 100 + 7. Remove does the
    // reverse and gives 11, 13, 97 and 93.
    Ref<S::RectOffset> offset = MakeRef<S::RectOffset>(1, 2, 3, 4);
    EXPECT_EQ(offset->horizontal(), 3);
    EXPECT_EQ(offset->vertical(), 7);
    const S::Rect grown = offset->Add(S::Rect{10, 10, 100, 100});
    EXPECT_EQ((std::vector<float>{grown.m_XMin, grown.m_YMin, grown.m_Width, grown.m_Height}),
              (std::vector<float>{9, 7, 103, 107}));
    const S::Rect shrunk = offset->Remove(S::Rect{10, 10, 100, 100});
    EXPECT_EQ((std::vector<float>{shrunk.m_XMin, shrunk.m_YMin, shrunk.m_Width, shrunk.m_Height}),
              (std::vector<float>{11, 13, 97, 93}));
    EXPECT_EQ(offset->ToString()->ToUTF8(), "RectOffset (l:1 r:2 t:3 b:4)");

    // Releases the engine side through the registered call while the script object lives on. Later
    // calls on it must raise a script exception instead of reaching the released record.
    S::InternalCall<void(S::RectOffset*)> cleanup{"DivivUvozev.RectOffset::Cleanup()"};
    cleanup(offset.Get());
    EXPECT_EQ(Raised([&] { offset->Add(S::Rect{}); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(Raised([&] { offset->left(); }), "System.NullReferenceException: GetRef");
}
} // namespace BindingsTests
