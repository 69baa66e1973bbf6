/*
 * Calls script methods through their metadata and checks what crosses the boundary: arguments,
 * boxed results, exceptions and constructors. Invoke takes an array of raw addresses, while
 * InvokeConverting takes boxed objects and a count and converts them to the parameter types. Both
 * put a failure in an exception slot, whereas InvokeConstructor and MakeRef throw a
 * ScriptException to the caller. The fixture provides a fresh Calls object and an empty slot for
 * each test.
 */
#include <gtest/gtest.h>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"

using namespace ScriptRuntime;
using Fixture::Calls;

namespace
{
// Returns the first method declared under the name; a negative params accepts any number of
// parameters. Overloaded names need the count, as "Overload" does below.
const Method* MethodNamed(Class* c, const char* name, int params = -1)
{
    for (const Method& m : c->methods)
        if (m.name == name && (params < 0 || m.ParamCount() == params))
            return &m;
    return nullptr;
}

class InvokeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Fixture::TestImage();
        calls = MakeRef<Calls>();
    }
    Ref<Calls> calls;
    Ref<System::Exception> exception;
};
} // namespace

TEST_F(InvokeTest, ValueArgumentsAndBoxedResult)
{
    int a = 2;
    float b = 0.5f;
    Fixture::Point p{1, 2};
    // Value arguments are passed as the addresses of the variables, which therefore have to
    // outlive the call. The expected result is 2 + 0.5 + 1 + 2 = 5.5, which a float holds exactly.
    void* args[] = {&a, &b, &p};
    Ref<System::Object> r = Invoke(MethodNamed(ClassOf<Calls>(), "Sum"), calls.Get(), args, &exception);
    EXPECT_EQ(exception.Get(), nullptr);
    // Stops the test before the next line would dereference null if the result were boxed as
    // another class.
    ASSERT_NE(Unbox<float>(r.Get()), nullptr);
    EXPECT_EQ(*Unbox<float>(r.Get()), 5.5f);
}

TEST_F(InvokeTest, ReferenceArgumentIsTheObjectItself)
{
    Ref<System::String> s = System::String::New("hi");
    // A reference argument goes in as the object pointer itself, not as the address of the Ref
    // that holds it. Comparing pointers afterwards shows that the same string came back, not a
    // copy.
    void* args[] = {s.Get()};
    Ref<System::Object> r = Invoke(MethodNamed(ClassOf<Calls>(), "Echo"), calls.Get(), args, &exception);
    EXPECT_EQ(r.Get(), s.Get());
}

TEST_F(InvokeTest, ByRefParametersWriteThroughTheirSlots)
{
    int value = 0;
    Ref<System::String> text;
    // For a by-ref parameter the slot holds the address of the caller's variable. For the string
    // that is the address of the Ref, so the method can put a new object into it.
    void* args[] = {&value, &text};
    const Method* m = MethodNamed(ClassOf<Calls>(), "Out");
    EXPECT_TRUE(m->params[0]->byRef);
    Invoke(m, calls.Get(), args, &exception);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(ToUTF8(text.Get()), "out");
}

// Void methods carry a second entry that skips the result; callers that use
// the general invoker directly must see the same call.
TEST_F(InvokeTest, VoidMethodsRunAlikeThroughEitherEntry)
{
    const Method* out = MethodNamed(ClassOf<Calls>(), "Out");
    ASSERT_NE(out->voidInvoker, nullptr);
    // A method with a result has no such entry, so callers must test voidInvoker for null before
    // using it.
    EXPECT_EQ(MethodNamed(ClassOf<Calls>(), "Sum")->voidInvoker, nullptr);
    int value = 0;
    Ref<System::String> text;
    void* args[] = {&value, &text};
    EXPECT_EQ(out->invoker(calls.Get(), args).Get(), nullptr);
    EXPECT_EQ(value, 42);
    // Both variables are cleared so that the values checked below can come just from the second
    // call.
    value = 0;
    text.Reset();
    out->voidInvoker(calls.Get(), args);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(ToUTF8(text.Get()), "out");
}

TEST_F(InvokeTest, ExceptionsLandInTheSlot)
{
    struct Case
    {
        const char* method;
        Class* expected;
        const char* message;
    };
    // Script exceptions keep their class, a std::exception becomes a plain Exception with its
    // message, a failed allocation becomes OutOfMemoryException, and a thrown int, which has no
    // message, gets a fixed text.
    const Case cases[] = {
        {"Throws", ClassOf<System::ArgumentException>(), "bad argument"},
        {"ThrowsStd", ClassOf<System::Exception>(), "plain failure"},
        {"ThrowsBadAlloc", ClassOf<System::OutOfMemoryException>(), "Out of memory."},
        {"ThrowsInt", ClassOf<System::Exception>(), "An unknown native exception was thrown."},
    };
    for (const Case& c : cases)
    {
        // The slot is reused through the loop and still holds the previous error on entry, so each
        // call has to overwrite it.
        Ref<System::Object> r = Invoke(MethodNamed(ClassOf<Calls>(), c.method), calls.Get(), nullptr, &exception);
        EXPECT_EQ(r.Get(), nullptr);
        ASSERT_NE(exception.Get(), nullptr) << c.method;
        EXPECT_EQ(exception->GetClass(), c.expected);
        EXPECT_EQ(ToUTF8(exception->Message().Get()), c.message);
    }
    // A later clean run clears the slot.
    Invoke(MethodNamed(ClassOf<Calls>(), "Nothing"), calls.Get(), nullptr, &exception);
    EXPECT_EQ(exception.Get(), nullptr);
}

TEST_F(InvokeTest, NullTargetOfInstanceMethodRaisesNullReference)
{
    // The missing target is reported through the slot and the method body is not entered with a
    // null object.
    Invoke(MethodNamed(ClassOf<Calls>(), "Nothing"), nullptr, nullptr, &exception);
    ASSERT_NE(exception.Get(), nullptr);
    EXPECT_EQ(exception->GetClass(), ClassOf<System::NullReferenceException>());
    // A static method needs no target, so the same null is accepted and the call returns its 7.
    Ref<System::Object> r = Invoke(MethodNamed(ClassOf<Fixture::Base>(), "StaticOnly"), nullptr, nullptr, &exception);
    EXPECT_EQ(*Unbox<int>(r.Get()), 7);
}

TEST_F(InvokeTest, ConvertingInvocation)
{
    const Method* widen = MethodNamed(ClassOf<Calls>(), "Widen");
    Ref<System::Object> three = Box(3);
    System::Object* args[] = {three.Get()};
    // The boxed int 3 is widened to the double parameter, giving 3.0.
    Ref<System::Object> r = InvokeConverting(widen, calls.Get(), args, 1, &exception);
    EXPECT_EQ(*Unbox<double>(r.Get()), 3.0);

    // Null for a value parameter stands for its zero value and is not an error.
    System::Object* none[] = {nullptr};
    r = InvokeConverting(widen, calls.Get(), none, 1, &exception);
    EXPECT_EQ(*Unbox<double>(r.Get()), 0.0);

    Ref<System::Object> angry = Box(Fixture::Mood::Angry);
    System::Object* moods[] = {angry.Get()};
    r = InvokeConverting(MethodNamed(ClassOf<Calls>(), "Feel"), calls.Get(), moods, 1, &exception);
    EXPECT_EQ(*Unbox<Fixture::Mood>(r.Get()), Fixture::Mood::Angry);
}

TEST_F(InvokeTest, ConvertingInvocationRejectsMismatches)
{
    Ref<System::String> text = System::String::New("x");
    Ref<System::Object> narrowing = Box(2.5);
    struct Case
    {
        const char* method;
        System::Object* arg;
        int count;
    };
    // Each row must fail before the method can run: a wrong kind of argument is not forced into
    // place, and the last row passes a count of 0 to a method that takes one parameter.
    const Case cases[] = {
        {"Widen", text.Get(), 1},       // reference for a value
        {"Echo", narrowing.Get(), 1},   // value for a string
        {"Flag", narrowing.Get(), 1},   // no conversion to bool
        {"Widen", nullptr, 0},          // count mismatch
    };
    for (const Case& c : cases)
    {
        System::Object* args[] = {c.arg};
        Ref<System::Object> r = InvokeConverting(MethodNamed(ClassOf<Calls>(), c.method), calls.Get(), args,
                                                 c.count, &exception);
        EXPECT_EQ(r.Get(), nullptr) << c.method;
        ASSERT_NE(exception.Get(), nullptr) << c.method;
        EXPECT_EQ(exception->GetClass(), ClassOf<System::ArgumentException>()) << c.method;
    }
}

TEST_F(InvokeTest, ScriptConstructorsRunBaseFirst)
{
    Fixture::Base::order.clear();
    Ref<Fixture::Derived> d = MakeRef<Fixture::Derived>();
    EXPECT_EQ(Fixture::Base::order, "BD");

    Fixture::Base::order.clear();
    // create() makes the native object without script constructors, which is why they can be run
    // and observed separately. MakeRef, above, does both steps.
    Ref<System::Object> raw(ClassOf<Fixture::Derived>()->create(), kAdopt);
    EXPECT_EQ(Fixture::Base::order, "");  // making an object runs no script constructor
    RunDefaultConstructor(raw.Get(), &exception);
    EXPECT_EQ(Fixture::Base::order, "BD");
    // A null object is accepted and leaves the slot empty.
    RunDefaultConstructor(nullptr, &exception);
    EXPECT_EQ(exception.Get(), nullptr);
}

TEST_F(InvokeTest, FailingConstructor)
{
    Ref<System::Object> raw(ClassOf<Fixture::FailingCtor>()->create(), kAdopt);
    // The same failing constructor is reported in two ways: RunDefaultConstructor fills the slot,
    // while MakeRef throws.
    RunDefaultConstructor(raw.Get(), &exception);
    ASSERT_NE(exception.Get(), nullptr);
    EXPECT_EQ(exception->GetClass(), ClassOf<System::InvalidOperationException>());
    EXPECT_THROW(MakeRef<Fixture::FailingCtor>(), ScriptException);
}

TEST_F(InvokeTest, AOneArgumentConstructorIsFoundByItsExactParameterAndRaisesToTheCaller)
{
    const Type* base[] = {&ClassOf<Fixture::Base>()->type};
    const Type* derived[] = {&ClassOf<Fixture::Derived>()->type};
    const Method* constructor = FindConstructor(ClassOf<Fixture::MadeFrom>(), base);
    ASSERT_NE(constructor, nullptr);
    // Derived is a subclass of Base, yet the lookup compares parameter types exactly and does not
    // accept it.
    EXPECT_EQ(FindConstructor(ClassOf<Fixture::MadeFrom>(), derived), nullptr);
    EXPECT_EQ(FindConstructor(ClassOf<Fixture::MadeFrom>(), std::span<const Type* const>()), nullptr);
    // FailingCtor does have a constructor without arguments, but it is reached through
    // RunDefaultConstructor and not through this lookup.
    EXPECT_EQ(FindConstructor(ClassOf<Fixture::FailingCtor>(), std::span<const Type* const>()), nullptr);

    Ref<Fixture::Base> from = MakeRef<Fixture::Base>();
    System::Object* args[] = {from.Get()};
    // There is no exception slot in this call, so a failure travels to the caller as a C++
    // exception, as the last check expects.
    Ref<System::Object> made = InvokeConstructor(constructor, args);
    ASSERT_NE(made.Get(), nullptr);
    ASSERT_EQ(made->GetClass(), ClassOf<Fixture::MadeFrom>());
    EXPECT_EQ(static_cast<Fixture::MadeFrom*>(made.Get())->argument.Get(), from.Get());

    Ref<Fixture::Derived> refused = MakeRef<Fixture::Derived>();
    System::Object* refusedArgs[] = {refused.Get()};
    EXPECT_THROW(InvokeConstructor(constructor, refusedArgs), ScriptException);
}

TEST_F(InvokeTest, VirtualMethodOfTheObjectsClass)
{
    Ref<Fixture::Derived> d = MakeRef<Fixture::Derived>();
    const Method* baseSpeak = MethodNamed(ClassOf<Fixture::Base>(), "Speak");
    // Starts from the base declaration and gives the method that the object's own class supplies,
    // so Derived's version runs and returns 2.
    const Method* impl = GetVirtualMethod(d.Get(), baseSpeak);
    EXPECT_EQ(impl->parent, ClassOf<Fixture::Derived>());
    EXPECT_EQ(*Unbox<int>(Invoke(impl, d.Get(), nullptr, &exception).Get()), 2);
    // A same-named method with other parameters does not override.
    const Method* overload = MethodNamed(ClassOf<Fixture::Base>(), "Overload", 1);
    // Getting the very same Method back means that no override was found.
    EXPECT_EQ(GetVirtualMethod(d.Get(), overload), overload);
}

TEST_F(InvokeTest, ShadowStackRecordsRunningMethods)
{
    using Fixture::Probe;
    Ref<Probe> probe = MakeRef<Probe>();
    const Method* look = &ClassOf<Probe>()->methods[0];
    // The depth is read before the call and compared afterwards, since an entry pushed for a
    // running method must be popped when it returns.
    int depth = CurrentShadowStack().depth;
    Invoke(look, probe.Get(), nullptr, &exception);
    ASSERT_FALSE(Probe::seen.empty());
    EXPECT_EQ(Probe::seen.front(), look);
    EXPECT_EQ(CurrentShadowStack().depth, depth);
}

TEST_F(InvokeTest, ValueTypeMethodsRunOnTheValueInPlace)
{
    Fixture::Point p{3, 4};
    const Method* m = MethodNamed(ClassOf<Fixture::Point>(), "LengthSquared");
    // The target is the address of the bare value, with no object header in front of it: 3 * 3 + 4
    // * 4 = 25.
    Ref<System::Object> r = Invoke(m, &p, nullptr, &exception);
    EXPECT_EQ(*Unbox<float>(r.Get()), 25.0f);
    // A boxed value runs on the box's value data.
    Ref<System::Object> boxed = Box(p);
    // Passing the box itself would make the method read the object header as its coordinates, so
    // the address of the value inside is used.
    r = Invoke(m, UnboxAddress(boxed.Get()), nullptr, &exception);
    EXPECT_EQ(*Unbox<float>(r.Get()), 25.0f);
}
