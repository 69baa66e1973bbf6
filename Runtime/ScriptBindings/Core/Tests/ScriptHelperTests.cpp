// Stack traces, exception reports, the log callback, Debug's extra members,
// the attribute walks and calls by name, as the engine and scripts use them.
#include <string>
#include <thread>
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/OpenURL.h"
#include "Platform/Application/PlatformServices.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/AttributeHelperEngine.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/RorodOzorirozo.h"
#include "ScriptAPI/Core/ScriptAttributes.h"
#include "ScriptAPI/Core/SetupCoroutine.h"
#include "ScriptAPI/Core/StackTraceUtility.h"

namespace BindingsTests
{
namespace S = DivivUvozev;
using S::StackTraceUtility;

// Script classes of these tests.
class HelperTracer : public S::MonoBehaviour
{
public:
    // Static, so the test can read the trace after the invocation has ended; Where itself returns
    // nothing.
    static inline std::string lastTrace;
    void Where() { lastTrace = StackTraceUtility::ExtractStackTrace()->ToUTF8(); }
    void Fail() { ScriptRuntime::Raise<System::InvalidOperationException>("tracer failed"); }
    // The one static method here, which InvokeStatic must find: 21 gives 42.
    static int32_t Twice(int32_t value) { return value * 2; }
};

// One call of the log callback as OnLog received it. The stack trace argument is not kept.
struct HeardLog
{
    std::string message;
    S::LogType type;
};

// Receives log messages for the callback tests. Its state is static because Listener makes a new
// object for each registration and the tests keep no reference to it; SetUp resets the state
// between tests.
class HelperListener : public System::Object
{
public:
    static inline std::vector<HeardLog> heard;
    static inline bool logInside = false;
    static inline bool throwInside = false;
    void OnLog(Ref<System::String> message, Ref<System::String>, S::LogType type)
    {
        // Recorded before the two switches act, so a message counts as heard even when the handler
        // then logs or throws.
        heard.push_back({message->ToUTF8(), type});
        if (logInside)
            S::Debug::Log(Str("from the handler"));
        if (throwInside)
            ScriptRuntime::Raise<System::InvalidOperationException>("handler failed");
    }
};

// Empty classes whose inheritance is all that matters; their attributes are attached in
// RegisterHelperClasses. The groups cover an attribute on both a class and its base, one on a leaf
// only, and one that is inherited from a base.
class HelperSingleA : public S::MonoBehaviour {};
class HelperSingleB : public HelperSingleA {};
class HelperPlainBase : public S::MonoBehaviour {};
class HelperSingleLeaf : public HelperPlainBase {};
class HelperNeedsOne : public S::MonoBehaviour {};
class HelperNeedsBelow : public HelperPlainBase {};
class HelperNeedsTwo : public HelperNeedsOne {};
class HelperEditMode : public S::MonoBehaviour {};
class HelperNeedsCamera : public S::MonoBehaviour {};
class HelperEditModeLeaf : public HelperEditMode {};

// Tests compare the returned types by pointer, so this relies on the runtime giving the same type
// object for a class on every call.
Ref<System::Type> TypeOfClass(ScriptRuntime::Class* klass) { return Ref<System::Type>(System::TypeObjectOf(klass)); }
template <class T> Ref<System::Type> TypeFor() { return TypeOfClass(ScriptRuntime::ClassOf<T>()); }

// Registers the script classes with the runtime once per process, although SetUp calls it before
// every test: the initialiser of the static runs on the first call only. A base stands before the
// classes derived from it, an order to keep when adding one.
void RegisterHelperClasses()
{
    static bool registered = [] {
        using ScriptRuntime::ClassBuilder;
        ScriptRuntime::Image& image = *ScriptRuntime::OpenAssembly("BindingsTests.dll");
        ClassBuilder<HelperTracer>(image)
            .Name("BindingsTests", "HelperTracer")
            .Base<S::MonoBehaviour>()
            .Method<&HelperTracer::Where>("Where")
            .Method<&HelperTracer::Fail>("Fail")
            .Method<&HelperTracer::Twice>("Twice");
        ClassBuilder<HelperListener>(image).Name("BindingsTests", "HelperListener").Method<&HelperListener::OnLog>("OnLog");
        ClassBuilder<HelperSingleA>(image).Name("", "HelperSingleA").Base<S::MonoBehaviour>().Attribute<S::DisallowMultipleComponent>();
        ClassBuilder<HelperSingleB>(image).Name("", "HelperSingleB").Base<HelperSingleA>().Attribute<S::DisallowMultipleComponent>();
        ClassBuilder<HelperPlainBase>(image).Name("", "HelperPlainBase").Base<S::MonoBehaviour>();
        ClassBuilder<HelperSingleLeaf>(image).Name("", "HelperSingleLeaf").Base<HelperPlainBase>().Attribute<S::DisallowMultipleComponent>();
        ClassBuilder<HelperNeedsOne>(image).Name("", "HelperNeedsOne").Base<S::MonoBehaviour>()
            .Attribute(S::RequireComponent::New(TypeFor<Player>()));
        ClassBuilder<HelperNeedsBelow>(image).Name("", "HelperNeedsBelow").Base<HelperPlainBase>()
            .Attribute(S::RequireComponent::New(TypeFor<Player>()));
        // Two attributes on one class, the first with a null in its middle slot. The test of
        // required components uses this to see how gaps and several attributes are merged.
        ClassBuilder<HelperNeedsTwo>(image).Name("", "HelperNeedsTwo").Base<HelperNeedsOne>()
            .Attribute(S::RequireComponent::New(TypeFor<Enemy>(), nullptr, TypeFor<Reparenter>()))
            .Attribute(S::RequireComponent::New(TypeFor<HelperPlainBase>()));
        ClassBuilder<HelperNeedsCamera>(image).Name("", "HelperNeedsCamera").Base<S::MonoBehaviour>()
            .Attribute(S::RequireComponent::New(TypeFor<S::Camera>()));
        ClassBuilder<HelperEditMode>(image).Name("", "HelperEditMode").Base<S::MonoBehaviour>().Attribute<S::ExecuteInEditMode>();
        // Registered without an attribute of its own, so the edit mode check can succeed only by
        // way of the base class.
        ClassBuilder<HelperEditModeLeaf>(image).Name("", "HelperEditModeLeaf").Base<HelperEditMode>();
        return true;
    }();
    (void)registered;
}

// Searches only the methods listed on the class itself, not those of its bases, and takes the
// first one with the name, so overloads are not told apart. It gives null when there is none. The
// pointer leads into the class's own list and is not to be freed.
const ScriptRuntime::Method* MethodNamed(const ScriptRuntime::Class* klass, std::string_view name)
{
    for (const ScriptRuntime::Method& method : klass->methods)
        if (method.name == name)
            return &method;
    return nullptr;
}

class ScriptHelperTest : public BindingsTest
{
protected:
    void SetUp() override
    {
        BindingsTest::SetUp();
        RegisterHelperClasses();
        // The paths in the post-processing tests depend on this folder. It is set again each time
        // because one test replaces it with an empty string.
        StackTraceUtility::SetProjectFolder(Str("/proj/"));
        HelperListener::heard.clear();
        HelperListener::logInside = HelperListener::throwInside = false;
    }
    void TearDown() override
    {
        // The callback is shared by the whole process. Left in place, it would go on hearing the
        // messages of later tests.
        S::Application::RegisterLogCallback(nullptr);
        BindingsTest::TearDown();
    }
    static std::string Post(const char* text, bool strip = true)
    {
        return StackTraceUtility::PostprocessStacktrace(Str(text), strip)->ToUTF8();
    }
    // Calls the engine-facing report function, which returns its two results through reference
    // parameters, and converts both to plain strings. If the call raises, message and trace keep
    // what they held before.
    static void Report(Ref<System::Object> exception, std::string& message, std::string& trace)
    {
        Ref<System::String> m = Str("");
        Ref<System::String> t = Str("");
        StackTraceUtility::ExtractStringFromExceptionInternal(std::move(exception), m, t);
        message = m->ToUTF8();
        trace = t->ToUTF8();
    }
    // Binds OnLog to a fresh listener. What it hears ends up in the static members of
    // HelperListener, whichever object was bound.
    static Ref<S::Application::LogCallback> Listener()
    {
        return S::Application::LogCallback::New<&HelperListener::OnLog>(MakeRef<HelperListener>());
    }
};

// ---- frames ----

TEST_F(ScriptHelperTest, AFrameNamesNamespaceClassMethodAndParameterTypes)
{
    // The classes and methods are filled in by hand and never registered, as the formatting needs
    // only their names, parents and parameter types.
    ScriptRuntime::Class weapon;
    weapon.nameSpace = "Game";
    weapon.name = "Weapon";
    ScriptRuntime::Class global;
    global.name = "Loose";
    ScriptRuntime::Method fire;
    fire.name = "Fire";
    fire.parent = &weapon;
    fire.params = {ScriptRuntime::TypeOf<int32_t>(), ScriptRuntime::TypeOf<Ref<System::String>>()};
    ScriptRuntime::Method run;
    run.name = "Run";
    run.parent = &global;
    ScriptRuntime::Method orphan;
    orphan.name = "Orphan";
    // Holds a null frame and a method without a class between two complete ones. Both are left out
    // of the text without leaving an empty line.
    const ScriptRuntime::Method* frames[] = {&fire, nullptr, &orphan, &run};
    // A class with no namespace gets no leading dot, and a method with no parameters still gets
    // its brackets.
    EXPECT_EQ(S::FormatStackFrames(frames), "Game.Weapon:Fire(Int32, String)\nLoose:Run()\n");
    EXPECT_EQ(S::FormatStackFrames({}), "");
}

TEST_F(ScriptHelperTest, ExtractStackTraceListsTheCallersInnermostFirstWithoutItsOwnFrame)
{
    Ref<HelperTracer> tracer = MakeRef<HelperTracer>();
    const ScriptRuntime::Class* klass = ScriptRuntime::ClassOf<HelperTracer>();
    Ref<System::Exception> exception;
    ScriptRuntime::Invoke(MethodNamed(klass, "Where"), tracer.Get(), nullptr, &exception);
    ASSERT_FALSE(exception.Get());
    // rfind with position 0 can match only at the very start, so this tests for a prefix. What
    // follows the innermost frame is left open. The same idiom is used further down.
    EXPECT_EQ(HelperTracer::lastTrace.rfind("BindingsTests.HelperTracer:Where()\n", 0), 0u) << HelperTracer::lastTrace;

    // Run as the engine runs it, through an invocation of its own method.
    ScriptRuntime::ScriptFrame outer(MethodNamed(klass, "Where"));
    Ref<System::Object> text = ScriptRuntime::Invoke(
        MethodNamed(ScriptRuntime::ClassOf<StackTraceUtility>(), "ExtractStackTrace"), nullptr, nullptr, &exception);
    // Here the whole text is compared. The invoked ExtractStackTrace is on the stack as well and
    // must not appear, which leaves the one frame set up above.
    EXPECT_EQ(static_cast<System::String*>(text.Get())->ToUTF8(), "BindingsTests.HelperTracer:Where()\n");
}

// ---- exception reports ----

TEST_F(ScriptHelperTest, TheExceptionReportRefusesNullAndNonExceptions)
{
    std::string message, trace;
    // The check comes before any text is built, and a null and an object of the wrong kind have
    // different messages. Both are matched letter for letter, spelling included.
    EXPECT_EQ(Raised([&] { Report(nullptr, message, trace); }),
              "System.ArgumentException: ExtractStringFromExceptionInternal called with null exception");
    EXPECT_EQ(Raised([&] { Report(Str("text"), message, trace); }),
              "System.ArgumentException: ExtractStringFromExceptionInternal called with an exceptoin that was not of "
              "type System.Exception");
}

TEST_F(ScriptHelperTest, TheReportGivesTheInnermostMessageAndRethrowLinesFromTheInsideOut)
{
    struct Case
    {
        const char* outerMessage;
        bool wrap;
        const char* message;
        const char* traceStart;
    };
    // A message made of blanks counts as none, so the type name stands alone. With an inner
    // exception the headline is "ArgumentException: inner", and the outer one moves into the trace
    // as a "Rethrow as" line. These exceptions were never raised and have no frames of their own,
    // so the trace begins with a bare line break.
    const Case cases[] = {
        {"  ", false, "InvalidOperationException", "\n"},
        {"outer", false, "InvalidOperationException: outer", "\n"},
        {"outer", true, "ArgumentException: inner", "\nRethrow as InvalidOperationException: outer\n\n"},
    };
    for (const Case& c : cases)
    {
        auto outer = ScriptRuntime::NewException<System::InvalidOperationException>(c.outerMessage);
        if (c.wrap)
            outer->SetInnerException(ScriptRuntime::NewException<System::ArgumentException>("inner"));
        std::string message, trace;
        Report(outer, message, trace);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(trace.rfind(c.traceStart, 0), 0u) << trace;
    }
}

TEST_F(ScriptHelperTest, ARaisedExceptionCarriesTheFramesWhereItWasRaised)
{
    Ref<HelperTracer> tracer = MakeRef<HelperTracer>();
    Ref<System::Exception> exception;
    ScriptRuntime::Invoke(MethodNamed(ScriptRuntime::ClassOf<HelperTracer>(), "Fail"), tracer.Get(), nullptr, &exception);
    ASSERT_TRUE(exception.Get());
    std::string message, trace;
    Report(exception, message, trace);
    EXPECT_EQ(message, "InvalidOperationException: tracer failed");
    // The frames of the exception come first, followed by an empty line that parts them from the
    // rest of the trace.
    EXPECT_EQ(trace.rfind("BindingsTests.HelperTracer:Fail()\n\n", 0), 0u) << trace;
    Ref<System::String> joined = StackTraceUtility::ExtractStringFromException(exception);
    // The one-string form is the headline, a line break and the trace, so it must agree with the
    // two-part report for the same exception.
    EXPECT_EQ(joined->ToUTF8(), message + "\n" + trace);
}

TEST_F(ScriptHelperTest, DeepAndCircularInnerChainsEnd)
{
    auto outer = ScriptRuntime::NewException<System::ArgumentException>("0");
    System::Exception* last = outer.Get();
    // Links 20000 exceptions in a row, numbered 0 to 19999. The report has to reach the last one,
    // so a walk that goes one call deeper per link would risk running out of stack.
    for (int i = 1; i < 20000; ++i)
    {
        auto next = ScriptRuntime::NewException<System::ArgumentException>(std::to_string(i));
        last->SetInnerException(next);
        last = next.Get();
    }
    std::string message, trace;
    Report(outer, message, trace);
    EXPECT_EQ(message, "ArgumentException: 19999");

    auto a = ScriptRuntime::NewException<System::ArgumentException>("a");
    auto b = ScriptRuntime::NewException<System::ArgumentException>("b");
    a->SetInnerException(b);
    b->SetInnerException(a);
    // The chain runs from a to b and back to a. The walk must end at b, the last exception it has
    // not met before, or it would never finish.
    Report(a, message, trace);
    EXPECT_EQ(message, "ArgumentException: b");
    b->SetInnerException(nullptr);  // break the cycle for the collector
}

// ---- post-processing ----

TEST_F(ScriptHelperTest, PostprocessingTakesRuntimeLinesToTheEngineForm)
{
    struct Case
    {
        const char* input;
        bool strip;
        const char* output;
    };
    // In the first case the leading "at" and the "[0x0001a]" offset go, "in path:line" becomes
    // "(at path:line)", and "/proj/" is cut from the path, leaving "src/Weapon:12". With stripping
    // on, system lines are dropped, an engine line stays but loses its location, and the
    // RenderGameViewCameras line ends the text, so "Game.C:D()" after it is lost. Without
    // stripping, a line that held only an offset remains as an empty line.
    const Case cases[] = {
        {"  at Game.Weapon.Fire () [0x0001a] in /proj/src/Weapon:12", true, "Game.Weapon.Fire () (at src/Weapon:12)\n"},
        {"Game.Weapon:Fire() (at src/Weapon:12)", true, "Game.Weapon:Fire() (at src/Weapon:12)\n"},
        {"System.A:B() (at x:1)\nDivivUvozev.C:D() (at y:2)\nGame.E:F()", true, "DivivUvozev.C:D()\nGame.E:F()\n"},
        {"System.A:B() (at x:1)", true, "System.A:B() (at x:1)\n"},  // the last line is never dropped
        {"[0x00012]", true, ""},
        {"[0x00012]", false, "\n"},
        {"\n\n  in (unmanaged) foo\nat Game.A () (wrapper managed-to-native)\nGame.B:C()", true, "Game.B:C()\n"},
        {"Game.A:B()\nRuvovEditor.EditorGUIUtility:RenderGameViewCameras()\nGame.C:D()", true, "Game.A:B()\n"},
        {"Game.A:B()  in <filename unknown>:0", true, "Game.A:B()\n"},
        {"at Game.A () [0x1] in C:\\proj\\a.cs:3", false, "Game.A () (at C:/proj/a.cs:3)\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Post(c.input, c.strip), c.output) << c.input;
    // A null text is accepted and gives an empty result, unlike the null exception in the report.
    EXPECT_EQ(StackTraceUtility::PostprocessStacktrace(nullptr, true)->ToUTF8(), "");
}

TEST_F(ScriptHelperTest, AnEmptyProjectFolderRaisesOnlyWhenALineReachesTheRemoval)
{
    StackTraceUtility::SetProjectFolder(Str(""));
    // Blank lines are skipped before the project folder is looked at, so the empty folder does no
    // harm here. The next text has a real line, reaches the removal and raises.
    EXPECT_EQ(Post("\n\n"), "");
    EXPECT_EQ(Raised([] { Post("Game.A:B()"); }).rfind("System.ArgumentException:", 0), 0u);
}

TEST_F(ScriptHelperTest, LongTextsArePostprocessedInOnePass)
{
    std::string many;
    for (int i = 0; i < 10000; ++i)
        many += "  at Game.Weapon.Fire () [0x0001a] in /proj/src/Weapon:" + std::to_string(i) + "\n";
    std::string processed = Post(many.c_str());
    // No line is lost or merged: 10000 lines go in and 10000 line breaks come out. A method that
    // copied the whole text again for each line would make this test very slow.
    EXPECT_EQ(std::count(processed.begin(), processed.end(), '\n'), 10000);
    std::string single(1 << 20, 'x');
    // A single line of 1048576 characters passes unchanged and gains the closing line break.
    EXPECT_EQ(Post(single.c_str()), single + "\n");
}

TEST_F(ScriptHelperTest, SystemLinesAreRecognisedByPrefixAndOnlyStringsAreAccepted)
{
    for (const char* line : {"RuvovEditor.X", "DivivUvozev.X", "System.X", "RuvovScript.Lang.X", "Boo.Lang.X"})
        EXPECT_TRUE(StackTraceUtility::IsSystemStacktraceType(Str(line))) << line;
    // "System." counts only at the start of the line, so a game namespace that contains it is not
    // taken for a system one.
    EXPECT_FALSE(StackTraceUtility::IsSystemStacktraceType(Str("Game.System.X")));
    // The parameter is a plain object, so the compiler lets a boxed integer through and the cast
    // inside has to refuse it. A null gets a different exception.
    EXPECT_EQ(Raised([] { StackTraceUtility::IsSystemStacktraceType(ScriptRuntime::Box<int32_t>(1)); })
                  .rfind("System.InvalidCastException", 0),
              0u);
    EXPECT_EQ(Raised([] { StackTraceUtility::IsSystemStacktraceType(nullptr); }).rfind("System.NullReferenceException", 0),
              0u);
}

TEST_F(ScriptHelperTest, TheEngineErrorExceptionCarriesItsResultCode)
{
    Ref<S::RorodOzorirozo> plain = S::RorodOzorirozo::New();
    EXPECT_EQ(plain->Message()->ToUTF8(), "A Ruvov Runtime error occurred!");
    EXPECT_EQ(plain->ResultCode(), -2147467261);
    auto inner = ScriptRuntime::NewException<System::ArgumentException>("cause");
    Ref<S::RorodOzorirozo> wrapped = S::RorodOzorirozo::New(Str("engine"), inner);
    // The inner exception is kept as the same object, not as a copy or as text.
    EXPECT_EQ(wrapped->InnerException().Get(), inner.Get());
    EXPECT_EQ(wrapped->ResultCode(), S::RorodOzorirozo::Result);
    // The separate trace field is null after construction; the constructors do not fill it.
    EXPECT_FALSE(wrapped->ruvovStackTrace.Get());
}

// ---- the log callback ----

TEST_F(ScriptHelperTest, ARegisteredCallbackHearsEachLevelWithItsType)
{
    S::Application::RegisterLogCallback(Listener());
    S::Debug::LogError(Str("bad"));
    S::Debug::LogWarning(Str("odd"));
    S::Debug::Log(Str("fine"));
    ASSERT_EQ(HelperListener::heard.size(), 3u);
    // The order in the list is the order of the calls, so the index pairs a message with its type.
    EXPECT_EQ(HelperListener::heard[0].message, "bad");
    EXPECT_EQ(HelperListener::heard[0].type, S::LogType::Error);
    EXPECT_EQ(HelperListener::heard[1].type, S::LogType::Warning);
    EXPECT_EQ(HelperListener::heard[2].type, S::LogType::Log);

    // Registering null removes the callback. The message below still reaches the console, but the
    // count of heard messages stays at 3.
    S::Application::RegisterLogCallback(nullptr);
    S::Debug::Log(Str("unheard"));
    EXPECT_EQ(HelperListener::heard.size(), 3u);
    EXPECT_EQ(ConsoleCount("unheard"), 1u);
}

TEST_F(ScriptHelperTest, ACallbackThatLogsOrThrowsDoesNotHearItselfOrRecurse)
{
    S::Application::RegisterLogCallback(Listener());
    HelperListener::logInside = true;
    // The handler logs while it is being called. That inner message neither comes back to the
    // handler nor reaches the console, which is what prevents an endless loop.
    S::Debug::Log(Str("outer"));
    HelperListener::logInside = false;
    HelperListener::throwInside = true;
    // The handler's exception must not pass out of the log call, and the message itself still has
    // to reach the console. That this call is heard at all shows that the guard from the first one
    // was released.
    S::Debug::Log(Str("second"));
    ASSERT_EQ(HelperListener::heard.size(), 2u);
    EXPECT_EQ(HelperListener::heard[0].message, "outer");
    EXPECT_EQ(HelperListener::heard[1].message, "second");
    EXPECT_EQ(ConsoleCount("from the handler"), 0u);
    EXPECT_EQ(ConsoleCount("second"), 1u);
}

TEST_F(ScriptHelperTest, OtherThreadsMessagesReachOnlyAThreadedCallback)
{
    S::Application::RegisterLogCallback(Listener());
    // Joining the thread before the checks means the message has been handled by then and that
    // nobody else touches the heard list.
    std::thread([] { LogString("from a worker"); }).join();
    EXPECT_TRUE(HelperListener::heard.empty());
    EXPECT_EQ(ConsoleCount("from a worker"), 1u);
}

// ASCII text goes to the log through its own binding, copied to the stack
// when short; its console line must be the one the script string gives.
TEST_F(ScriptHelperTest, ASCIITextLogsTheLineItsScriptStringLogs)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::string logged;
    };
    // The explicit lengths keep the NUL bytes inside the strings, while the logged text ends at
    // the first one. 255 and 256 lie on either side of the limit for the stack copy. In the last
    // case the byte at index 10 of 300 is overwritten with NUL, so 10 characters remain.
    const Case cases[] = {
        {"embedded NUL", std::string("ab\0cd", 5), "ab"},
        {"NUL as the last byte", std::string("abc\0", 4), "abc"},
        {"NUL in the last, overlapping word", std::string("abcdefghijk\0m", 13), "abcdefghijk"},
        {"empty", "", ""},
        {"longest stack copy", std::string(255, 'x'), std::string(255, 'x')},
        {"one past the stack copy", std::string(256, 'y'), std::string(256, 'y')},
        {"long with an embedded NUL", std::string(300, 'z').replace(10, 1, 1, '\0'), std::string(10, 'z')},
    };
    for (const Case& c : cases)
    {
        console->Clear();
        // The script string's output is taken as the reference, after clearing the console so that
        // it holds this message alone.
        S::Debug::Log(System::String::New(c.logged));
        const std::vector<std::string> expected = console->Lines();
        console->Clear();
        S::Debug::LogUTF8(c.text);
        EXPECT_EQ(console->Lines(), expected) << c.name;
        ASSERT_EQ(expected.size(), 1u) << c.name;
        // Equal output could also mean that both ways are wrong in the same manner. This check
        // ties the line to the expected text, which must stand first and end with a line break.
        EXPECT_EQ(expected[0].find(c.logged + "\n"), 0u) << c.name << ": " << expected[0];
    }
}

// A text built of ASCII with its NUL after it is logged in place: the line
// is LogUTF8's, short or long.
TEST_F(ScriptHelperTest, BuiltASCIITextLogsTheLineLogUTF8Logs)
{
    // Covers an empty text, a short one and one of 300 characters, which is longer than the 255
    // that fit the stack copy.
    for (const std::string& text : {std::string(), std::string("Level button pressed 5/11"), std::string(300, 'w')})
    {
        console->Clear();
        S::Debug::LogUTF8(text);
        const std::vector<std::string> expected = console->Lines();
        console->Clear();
        S::Debug::LogBuiltASCII(text);  // a std::string's characters are followed by a NUL
        EXPECT_EQ(console->Lines(), expected) << text;
        ASSERT_EQ(expected.size(), 1u);
        EXPECT_EQ(expected[0].find(text + "\n"), 0u) << expected[0];
    }
}

TEST_F(ScriptHelperTest, LogExceptionLogsTheExceptionAndTheDrawCallsDoNothing)
{
    S::Debug::LogException(ScriptRuntime::NewException<System::InvalidOperationException>("shown"));
    EXPECT_EQ(ConsoleCount("shown"), 1u) << Console();
    // The drawing calls have no result to check; it is enough that they accept their arguments and
    // return without raising.
    S::Debug::DrawRay({0, 0, 0}, {1, 0, 0}, S::Color{1, 0, 0, 1});
    S::Debug::DrawLine({0, 0, 0}, {1, 0, 0}, S::Color{1, 0, 0, 1}, 2.0f, false);
    (void)S::Debug::isDebugBuild();
}

// ---- attribute walks ----

TEST_F(ScriptHelperTest, TheSingleInstanceClassIsTheTopmostBelowMonoBehaviour)
{
    using S::AttributeHelperEngine;
    // HelperSingleB and its base HelperSingleA both carry the attribute, and the walk returns the
    // higher one. Counting by the base lets one limit cover both classes.
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeFor<HelperSingleB>()).Get(),
              TypeFor<HelperSingleA>().Get());
    // The base HelperPlainBase has no such attribute, so the leaf itself is the answer and the
    // walk does not go too far up.
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeFor<HelperSingleLeaf>()).Get(),
              TypeFor<HelperSingleLeaf>().Get());
    // No attribute anywhere on the way gives null, and so does a null type.
    EXPECT_FALSE(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeFor<Player>()).Get());
    EXPECT_FALSE(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(nullptr).Get());
}

TEST_F(ScriptHelperTest, RequiredComponentsKeepTheThreeSlotsOnlyDirectlyBelowMonoBehaviour)
{
    using S::AttributeHelperEngine;
    // Turns the types into class names and writes an empty slot as "null", so that gaps in the
    // array show up in the comparison.
    auto names = [](System::ArrayOf<Ref<System::Type>> types) {
        std::vector<std::string> out;
        for (const Ref<System::Type>& type : types)
            out.push_back(type.Get() ? type->Described()->name : "null");
        return out;
    };
    using Names = std::vector<std::string>;
    // Directly below MonoBehaviour with one attribute, the three slots come back as they are, gaps
    // included. HelperNeedsBelow has the same attribute but a class in between, so its list is
    // compacted to the one name. Code that reads the array has to cope with both forms.
    EXPECT_EQ(names(AttributeHelperEngine::GetRequiredComponents(TypeFor<HelperNeedsOne>())), (Names{"Player", "null", "null"}));
    EXPECT_EQ(names(AttributeHelperEngine::GetRequiredComponents(TypeFor<HelperNeedsBelow>())), (Names{"Player"}));
    // The class's own attributes come first: Enemy, null and Reparenter lose the gap, then
    // HelperPlainBase follows. Player, from the attribute of the base class, is added last.
    EXPECT_EQ(names(AttributeHelperEngine::GetRequiredComponents(TypeFor<HelperNeedsTwo>())),
              (Names{"Enemy", "Reparenter", "HelperPlainBase", "Player"}));
    // A class without requirements gives a null array, not an empty one, so callers must test for
    // null before reading a length.
    EXPECT_TRUE(AttributeHelperEngine::GetRequiredComponents(TypeFor<Player>()).IsNull());
    EXPECT_TRUE(AttributeHelperEngine::GetRequiredComponents(nullptr).IsNull());
}

TEST_F(ScriptHelperTest, EditModeIsReadFromTheClassOrABase)
{
    EXPECT_TRUE(S::AttributeHelperEngine::CheckIsEditorScript(TypeFor<HelperEditModeLeaf>()));
    EXPECT_FALSE(S::AttributeHelperEngine::CheckIsEditorScript(TypeFor<Player>()));
    EXPECT_FALSE(S::AttributeHelperEngine::CheckIsEditorScript(nullptr));
}

TEST_F(ScriptHelperTest, AddComponentAddsRequiredComponentsAndRefusesASecondSingleInstance)
{
    Ref<S::GameObject> go = NewGameObject("needs");
    ASSERT_TRUE(go->AddComponent<HelperNeedsCamera>().Get());
    // Only the script was asked for; the camera came along because of its RequireComponent
    // attribute.
    EXPECT_TRUE(go->GetComponent<S::Camera>().Get());

    Ref<S::GameObject> single = NewGameObject("single");
    ASSERT_TRUE(single->AddComponent<HelperSingleB>().Get());
    // The second one is refused with a null result, and the first stays in place.
    EXPECT_FALSE(single->AddComponent<HelperSingleB>().Get());
    // Counting by the base class shows that exactly one instance of the whole family is on the
    // object.
    EXPECT_EQ(single->GetComponents<HelperSingleA>().Count(), 1);
}

// ---- calls by name ----

TEST_F(ScriptHelperTest, InvokeMemberPassesNoArgumentForNullAndOneOtherwise)
{
    Ref<S::GameObject> go = NewGameObject("caller");
    Ref<Player> player = AddScript<Player>(go);
    // A null value means a call without arguments, not a call with one null argument, so it fits
    // Ping. Any other value is passed as the single argument.
    S::SetupCoroutine::InvokeMember(player, Str("Ping"), nullptr);
    S::SetupCoroutine::InvokeMember(player, Str("Say"), Str("hi"));
    EXPECT_EQ(Trace::Take(), (Calls{"Ping", "Say:hi"}));
    EXPECT_EQ(Raised([&] { S::SetupCoroutine::InvokeMember(player, Str("Nope"), nullptr); }),
              "System.MissingMethodException: Method 'BindingsTests.Player.Nope' not found.");
    EXPECT_EQ(Raised([&] { S::SetupCoroutine::InvokeMember(nullptr, Str("Ping"), nullptr); })
                  .rfind("System.NullReferenceException", 0),
              0u);
    // The method's own exception passes out.
    Ref<HelperTracer> tracer = AddScript<HelperTracer>(go);
    // The exception arrives with its own type and message and is not wrapped in one about the
    // invocation.
    EXPECT_EQ(Raised([&] { S::SetupCoroutine::InvokeMember(tracer, Str("Fail"), nullptr); }),
              "System.InvalidOperationException: tracer failed");
}

TEST_F(ScriptHelperTest, InvokeStaticFindsOnlyStaticMethods)
{
    Ref<System::Object> result =
        S::SetupCoroutine::InvokeStatic(TypeFor<HelperTracer>(), Str("Twice"), ScriptRuntime::Box<int32_t>(21));
    ASSERT_TRUE(result.Get());
    EXPECT_EQ(*ScriptRuntime::Unbox<int32_t>(result.Get()), 42);
    // Where exists on the class but needs an object, so the static lookup must not accept it. Only
    // the fact that it raises is checked, not the text.
    EXPECT_NE(Raised([] { S::SetupCoroutine::InvokeStatic(TypeFor<HelperTracer>(), Str("Where"), nullptr); }), "");
    EXPECT_EQ(Raised([] { S::SetupCoroutine::InvokeStatic(nullptr, Str("Twice"), nullptr); }).rfind("System.NullReferenceException", 0),
              0u);
}
// ---- levels ----

TEST_F(ScriptHelperTest, AnUnknownLevelIsLoggedWithItsIndexAndLeavesTheCurrentLevel)
{
    // Remembered so that the end of the test can show that the failed loads did not move the
    // player to another level.
    const int levelBefore = S::Application::loadedLevel();
    const std::string nameBefore = S::Application::loadedLevelName()->ToUTF8();
    EXPECT_FALSE(S::Application::LoadLevelAsync(Str("Nowhere")).Get());
    // The index in the message is -1 because the load was asked for by name and no such level was
    // found.
    EXPECT_EQ(ConsoleCount("Level 'Nowhere' (-1) couldn't be loaded because it has not been added to the build settings."), 1u)
        << Console();
    S::Application::LoadLevel(Str("Nowhere"));
    S::Application::LoadLevel(nullptr);
    // Loading by index turns this around: the message has the number 7 and an empty name.
    EXPECT_FALSE(S::Application::LoadLevelAdditiveAsync(7).Get());
    EXPECT_EQ(ConsoleCount("Level '' (7) couldn't be loaded"), 1u) << Console();
    // One line for each of the four attempts: two with "Nowhere", one with a null name and one by
    // index.
    EXPECT_EQ(ConsoleCount("couldn't be loaded"), 4u);
    EXPECT_EQ(S::Application::loadedLevel(), levelBefore);
    EXPECT_EQ(S::Application::loadedLevelName()->ToUTF8(), nameBefore);
}
TEST_F(ScriptHelperTest, ThePlayerRunsAsAPlayingIPhonePlayerWithItsStandardFolders)
{
    EXPECT_EQ(S::Application::platform(), S::RuntimePlatform::IPhonePlayer);
    EXPECT_FALSE(S::Application::isEditor());
    EXPECT_FALSE(S::Application::isWebPlayer());
    EXPECT_EQ(S::Application::isPlaying(), IsWorldPlaying());
    const std::string data = S::Application::dataPath()->ToUTF8();
    EXPECT_TRUE(data.ends_with("Data")) << data;
    // The folder for streamed assets is derived from the data path, so the two must change
    // together.
    EXPECT_EQ(S::Application::streamingAssetsPath()->ToUTF8(), data + "/Raw");
    EXPECT_TRUE(S::Application::persistentDataPath().Get());
    EXPECT_TRUE(S::Application::temporaryCachePath().Get());
    // A call to a surrounding web page has no target here. It must do nothing, even with null
    // arguments, and leave no line in the console.
    S::Application::ExternalCall(Str("f"), nullptr);
    EXPECT_EQ(Console(), "");
}

TEST_F(ScriptHelperTest, LanguageAndReachabilityComeFromTheDeviceProfile)
{
    // The profile belongs to the whole process. It is put back after the loop so that later tests
    // do not see the last case.
    const DeviceProfile saved = GetDeviceProfile();
    struct Case
    {
        std::vector<std::string> languages;
        uint32_t flags;
        S::SystemLanguage language;
        S::NetworkReachability reachability;
    };
    // Only the first preferred language counts, and its region is ignored: "hu-HU" gives Hungarian
    // although "en" follows. An unknown code or an empty list gives Unknown. For reachability, 2
    // alone means the local network, 2 with 0x40000 the carrier network, and 2 with 4 not
    // reachable, so the bit 2 is not enough by itself.
    const Case cases[] = {
        {{"hu-HU", "en"}, 2, S::SystemLanguage::Hungarian, S::NetworkReachability::ReachableViaLocalAreaNetwork},
        {{"nb"}, 2 | 0x40000, S::SystemLanguage::Norwegian, S::NetworkReachability::ReachableViaCarrierDataNetwork},
        {{"xx"}, 2 | 4, S::SystemLanguage::Unknown, S::NetworkReachability::NotReachable},
        {{}, 0, S::SystemLanguage::Unknown, S::NetworkReachability::NotReachable},
    };
    for (const Case& c : cases)
    {
        DeviceProfile profile;
        profile.preferredLanguages = c.languages;
        profile.reachabilityFlags = c.flags;
        SetDeviceProfile(profile);
        EXPECT_EQ(S::Application::systemLanguage(), c.language) << c.flags;
        EXPECT_EQ(S::Application::internetReachability(), c.reachability) << c.flags;
    }
    SetDeviceProfile(saved);
    // Fixes the numbers behind two of the names, so that inserting an entry further up in the enum
    // is noticed. The spelling of this name is part of the script interface.
    EXPECT_EQ(int(S::SystemLanguage::Hugarian), 18);
    EXPECT_EQ(int(S::SystemLanguage::Vietnamese), 39);
}

TEST_F(ScriptHelperTest, OpenURLHandsOnURLsAndIgnoresOtherText)
{
    StopPlatformServices();
    S::Application::OpenURL(Str("https://example.org/class?id=7"));
    // Text that is no URL is dropped without an exception, as is the null below. The two real ones
    // must come out in the order of the calls.
    S::Application::OpenURL(Str("not a url"));
    S::Application::OpenURL(nullptr);
    S::Application::OpenURL(Str("mailto:teacher@example.org"));
    EXPECT_EQ(GetOpenedURLs(), (std::vector<std::string>{"https://example.org/class?id=7", "mailto:teacher@example.org"}));
    EXPECT_EQ(Console(), "") << "no error reaches the log";
}

TEST_F(ScriptHelperTest, AReplyWithoutARequestGrantsNothingMore)
{
    EXPECT_EQ(S::Application::GetUserAuthorizationRequestMode(), 0);
    // No request was made, so the reply has nothing to grant. The mode must stay at 0 after a yes
    // as well as after a no.
    S::Application::ReplyToUserAuthorizationRequest(true);
    S::Application::ReplyToUserAuthorizationRequest(false, true);
    EXPECT_EQ(S::Application::GetUserAuthorizationRequestMode(), 0);
}
// ---- data attributes ----

TEST_F(ScriptHelperTest, DefaultValuesCompareNullWithNullAndTextsByContent)
{
    using S::Internal::DefaultValueAttribute;
    Ref<DefaultValueAttribute> none = DefaultValueAttribute::New(nullptr);
    Ref<DefaultValueAttribute> zero = DefaultValueAttribute::New(Str("0"));
    EXPECT_TRUE(none->Equals(DefaultValueAttribute::New(nullptr)));
    // Null against a text is tried in both directions, because either side may be the one that
    // holds the null.
    EXPECT_FALSE(none->Equals(zero));
    EXPECT_FALSE(zero->Equals(none));
    EXPECT_TRUE(zero->Equals(DefaultValueAttribute::New(Str("0"))));
    // Equal attributes must give equal hash codes, or lookups in hashed collections would miss
    // them.
    EXPECT_EQ(zero->GetHashCode(), DefaultValueAttribute::New(Str("0"))->GetHashCode());
    // The plain string has the same content but is not an attribute, so the comparison is false.
    EXPECT_FALSE(zero->Equals(Str("0")));
    EXPECT_EQ(static_cast<System::String*>(zero->Value().Get())->ToUTF8(), "0");
}

TEST_F(ScriptHelperTest, ATypeInferenceRuleKeepsTheRuleName)
{
    using DivivUvozevInternal::TypeInferenceRuleAttribute;
    using DivivUvozevInternal::TypeInferenceRules;
    // The overload that takes the enum stores the name of the value as text, so renaming the
    // enumerator would change what is read here. A text given directly is kept as it is.
    EXPECT_EQ(TypeInferenceRuleAttribute::New(TypeInferenceRules::TypeOfFirstArgument)->ToString()->ToUTF8(),
              "TypeOfFirstArgument");
    EXPECT_EQ(TypeInferenceRuleAttribute::New(Str("Custom"))->ToString()->ToUTF8(), "Custom");
}
} // namespace BindingsTests
