/*
 * Checks the table that maps a script method's name to a native function. RegisterInternalCall
 * stores an untyped function pointer with its optional type_info, and FindInternalCall gives back
 * the entry or null. Registrations stay in place after a test, so the two tests use different
 * names.
 */
#include <gtest/gtest.h>
#include "Platform/ScriptRuntime/InternalCalls.h"

using namespace ScriptRuntime;

namespace
{
int One() { return 1; }
int Two() { return 2; }
// Calling through the erased type is undefined, so a caller must cast back to the real signature
// first.
AnyFunction Erase(int (*f)()) { return reinterpret_cast<AnyFunction>(f); }
} // namespace

TEST(InternalCallTest, LookupTriesFullNameThenTextBeforeParenthesis)
{
    RegisterInternalCall("Fixture.T::get_a", Erase(&One), &typeid(int (*)()));
    RegisterInternalCall("Fixture.T::get_b(int)", Erase(&Two), &typeid(int (*)()));
    struct Case
    {
        const char* lookup;
        AnyFunction expected;
    };
    // "get_a(DivivUvozev.Vector3&)" has no full match, so the text before the parenthesis,
    // "get_a", is tried and finds One. The shortening applies to the name looked up and not to the
    // registered one, so plain "get_b" does not find "get_b(int)".
    const Case cases[] = {
        {"Fixture.T::get_a", Erase(&One)},
        {"Fixture.T::get_a(DivivUvozev.Vector3&)", Erase(&One)},
        {"Fixture.T::get_a()", Erase(&One)},
        {"Fixture.T::get_b(int)", Erase(&Two)},
        {"Fixture.T::get_b", nullptr},
        {"fixture.T::get_a", nullptr},
        {"Fixture.T::get_", nullptr},
    };
    for (const Case& c : cases)
    {
        const InternalCall* call = FindInternalCall(c.lookup);
        EXPECT_EQ(call ? call->function : nullptr, c.expected) << c.lookup;
    }
}

TEST(InternalCallTest, LaterRegistrationReplacesEarlier)
{
    RegisterInternalCall("Fixture.T::Replace", Erase(&One), nullptr);
    RegisterInternalCall("Fixture.T::Replace", Erase(&Two), &typeid(int (*)()));
    const InternalCall* call = FindInternalCall("Fixture.T::Replace");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->function, Erase(&Two));
    // The signature is replaced together with the function: the first registration had none.
    EXPECT_EQ(*call->signature, typeid(int (*)()));
}
