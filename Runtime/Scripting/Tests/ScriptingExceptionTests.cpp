/*
 * Checks which script exception each raise function throws and with what text, then how internal
 * calls are registered and found by name and signature. Raising is a C++ throw of ScriptException,
 * which Caught turns into a value that the tests can inspect. The lookup tests read the captured
 * log, which SetUp empties through Start.
 */
#include <gtest/gtest.h>
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Scripting/Tests/ScriptingFixture.h"
#include "Runtime/Base/Testing/BaseHooksScope.h"

using namespace LayerFixture;
using ScriptRuntime::ClassOf;
using ScriptRuntime::ScriptException;

namespace
{
class ScriptingExceptionTest : public ::testing::Test
{
protected:
    void SetUp() override { Start(); }
};

// Gives null when the body returns normally, so tests assert on the result before they use it. C++
// exceptions of other types pass through.
template <class Body>
ScriptingExceptionRef Caught(Body body)
{
    try
    {
        body();
    }
    catch (const ScriptException& e)
    {
        return e.GetException();
    }
    return nullptr;
}

std::string MessageOf(const ScriptingExceptionRef& e) { return ScriptRuntime::ToUTF8(e->Message().Get()); }

int Twice(int v) { return v * 2; }
float Half(float v) { return v / 2; }
} // namespace

TEST_F(ScriptingExceptionTest, RaisedClassesAndMessages)
{
    struct Case
    {
        std::function<void()> raise;
        ScriptingClassPtr expected;
        std::string message;
    };
    // Arguments are formatted as printf does, so "Type %s, %d%%" with "x" and 5 gives "Type x,
    // 5%". A null object gives an empty message, but RaiseIfNull reports "(null)", and it treats
    // the integer 0 as null too.
    const Case cases[] = {
        {[] { RaiseNullReferenceException("GetRef"); }, ClassOf<System::NullReferenceException>(), "GetRef"},
        {[] { RaiseArgumentException("Type %s, %d%%", "x", 5); }, ClassOf<System::ArgumentException>(), "Type x, 5%"},
        {[] { RaiseSecurityException("denied"); }, ClassOf<System::Security::SecurityException>(), "denied"},
        {[] { RaiseRorodOzorirozo("The component is not attached to any game object!"); },
         ClassOf<RorodOzorirozo>(), "The component is not attached to any game object!"},
        {[] { RaiseNullReferenceExceptionForObject(nullptr); }, ClassOf<System::NullReferenceException>(), ""},
        {[] { RaiseIfNull(static_cast<int*>(nullptr)); }, ClassOf<System::NullReferenceException>(), "(null)"},
        {[] { RaiseIfNull(0); }, ClassOf<System::NullReferenceException>(), "(null)"},
    };
    for (const Case& c : cases)
    {
        ScriptingExceptionRef e = Caught(c.raise);
        ASSERT_NE(e.Get(), nullptr) << c.message;
        EXPECT_EQ(e->GetClass(), c.expected) << c.message;
        EXPECT_EQ(MessageOf(e), c.message);
    }
}

TEST_F(ScriptingExceptionTest, RaiseIfNullPassesValuesThrough)
{
    int value = 3;
    EXPECT_EQ(RaiseIfNull(&value), &value);
    EXPECT_EQ(RaiseIfNull(17), 17);
}

TEST_F(ScriptingExceptionTest, LongMessagesAreCutTo5119Characters)
{
    // The text is 881 characters over the limit; the cut is silent and keeps the beginning.
    std::string longText(6000, 'x');
    ScriptingExceptionRef e = Caught([&] { RaiseArgumentException("%s", longText.c_str()); });
    EXPECT_EQ(MessageOf(e), std::string(5119, 'x'));
}

TEST_F(ScriptingExceptionTest, RaisingUnwindsOwnedObjects)
{
    // Its destructor runs only if the raise unwinds the stack, and the flag lives outside the
    // lambda so it can be read afterwards.
    struct Guard
    {
        bool* flag;
        ~Guard() { *flag = true; }
    };
    bool destroyed = false;
    Caught([&] {
        Guard g{&destroyed};
        RaiseArgumentException("unwinds");
    });
    EXPECT_TRUE(destroyed);
}

TEST_F(ScriptingExceptionTest, MissingEngineExceptionClassStillRaises)
{
    ScriptingExceptionRef e;
    {
        BaseHooksScope scope;
        // The hook lists no images, so the engine's exception class cannot be found there and the
        // raise falls back to System::Exception, keeping the message.
        scope.Hooks().scriptingImages = [](std::vector<ScriptingImagePtr>&) {};
        e = Caught([] { RaiseRorodOzorirozo("no image"); });
    }
    ASSERT_NE(e.Get(), nullptr);
    EXPECT_EQ(e->GetClass(), ClassOf<System::Exception>());
    EXPECT_EQ(MessageOf(e), "no image");
}

TEST_F(ScriptingExceptionTest, InternalCallsResolveByNameAndSignature)
{
    RegisterInternalCall("LayerFixture.Dog::Twice", &Twice);
    // The parameter list in the requested name does not prevent a match with the entry registered
    // without one.
    auto* twice = ResolveInternalCall<int(int)>("LayerFixture.Dog::Twice(int)");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice(4), 8);
    EXPECT_EQ(TakeLog(), "");

    // The name is registered, but as int(int). A mismatch gives null rather than a wrongly typed
    // pointer, and the log names the call and the type asked for.
    EXPECT_EQ(ResolveInternalCall<float(float)>("LayerFixture.Dog::Twice"), nullptr);
    std::string log = TakeLog();
    EXPECT_NE(log.find("LayerFixture.Dog::Twice"), std::string::npos);
    EXPECT_NE(log.find("float"), std::string::npos);

    EXPECT_EQ(ResolveInternalCall<int(int)>("LayerFixture.Dog::Nope"), nullptr);
    EXPECT_NE(TakeLog().find("LayerFixture.Dog::Nope"), std::string::npos);

    RegisterInternalCall("LayerFixture.Dog::Twice", &Half);  // replaces
    // The same float(float) request failed above; it succeeds now because the second registration
    // replaced both function and signature.
    auto* half = BindInternalCall<float(float)>("LayerFixture.Dog::Twice");
    EXPECT_EQ(half(4.0f), 2.0f);
}

TEST_F(ScriptingExceptionTest, BindingAMissingCallRaisesNamingIt)
{
    // Where resolving gives null and logs, binding throws, so its callers need no null check.
    ScriptingExceptionRef e = Caught([] { BindInternalCall<int(int)>("LayerFixture.Dog::Absent"); });
    ASSERT_NE(e.Get(), nullptr);
    EXPECT_EQ(e->GetClass(), ClassOf<System::MissingMethodException>());
    EXPECT_NE(MessageOf(e).find("LayerFixture.Dog::Absent"), std::string::npos);
    TakeLog();
}
