// The field and class attributes as the script runtime finds them by name
// and runs their constructors, the system clock on the runtime's calendar,
// and the assembly loader that refuses every load.
#include <string>
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "ScriptAPI/IMGUI/PropertyAttributes.h"
#include "ScriptAPI/IMGUI/SliderHandler.h"

namespace BindingsTests
{
namespace
{
namespace S = DivivUvozev;

// A new instance of the named class after its constructor ran with args.
Ref<System::Object> Construct(const char* name, void** args)
{
    ScriptRuntime::Class* klass = ScriptRuntime::GetType(name);
    if (!klass || !klass->create)
        return nullptr;
    // Adopting takes over the reference that create returned; adding another would leave the
    // object alive for good.
    Ref<System::Object> made(klass->create(), ScriptRuntime::kAdopt);
    for (const ScriptRuntime::Method& method : klass->methods)
        if (method.name == ".ctor")
        {
            Ref<System::Exception> exception;
            ScriptRuntime::Invoke(&method, made.Get(), args, &exception);
            return exception.Get() ? nullptr : made;
        }
    // Without a constructor there is nothing to take arguments, so passing some counts as failure.
    return args ? nullptr : made;
}

class GUIAttributesTest : public BindingsTest
{
};

TEST_F(GUIAttributesTest, AttributesKeepTheirConstructorsArguments)
{
    float min = 1, max = 10;
    // Value arguments are passed by address, so the locals must outlive the call.
    void* range[] = {&min, &max};
    auto made = Construct("DivivUvozev.RangeAttribute", range);
    auto* rangeAttribute = S::ScriptAs<S::RangeAttribute>(made.Get());
    ASSERT_TRUE(rangeAttribute);
    EXPECT_EQ(rangeAttribute->min, 1);
    EXPECT_EQ(rangeAttribute->max, 10);

    int32_t minLines = 3, maxLines = 5;
    void* lines[] = {&minLines, &maxLines};
    // Assigning to made may free the previous attribute, so rangeAttribute must not be used from
    // here on.
    made = Construct("DivivUvozev.TextAreaAttribute", lines);
    auto* textArea = S::ScriptAs<S::TextAreaAttribute>(made.Get());
    ASSERT_TRUE(textArea);
    EXPECT_EQ(textArea->minLines, 3);
    EXPECT_EQ(textArea->maxLines, 5);

    Ref<System::String> name = Str("Reset"), function = Str("DoReset");
    // Reference arguments are passed as the object pointers themselves, unlike the addresses used
    // for numbers; the two Ref locals keep the strings alive meanwhile.
    void* menu[] = {name.Get(), function.Get()};
    made = Construct("DivivUvozev.ContextMenuItemAttribute", menu);
    auto* item = S::ScriptAs<S::ContextMenuItemAttribute>(made.Get());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->name->ToUTF8(), "Reset");
    EXPECT_EQ(item->function->ToUTF8(), "DoReset");

    float height = 12;
    void* space[] = {&height};
    made = Construct("DivivUvozev.SpaceAttribute", space);
    ASSERT_TRUE(S::ScriptAs<S::SpaceAttribute>(made.Get()));
    EXPECT_EQ(S::ScriptAs<S::SpaceAttribute>(made.Get())->height, 12);
}

TEST_F(GUIAttributesTest, FieldAttributesArePropertyAttributesAndTheClassMarkerIsNot)
{
    const ScriptRuntime::Class* property = ScriptRuntime::GetType("DivivUvozev.PropertyAttribute");
    ASSERT_TRUE(property);
    // Each class is tested through the runtime's own inheritance data, the same data that a lookup
    // by name relies on.
    for (const char* name : {"DivivUvozev.ContextMenuItemAttribute", "DivivUvozev.TooltipAttribute", "DivivUvozev.SpaceAttribute",
                             "DivivUvozev.HeaderAttribute", "DivivUvozev.RangeAttribute", "DivivUvozev.TextAreaAttribute"})
    {
        const ScriptRuntime::Class* klass = ScriptRuntime::GetType(name);
        ASSERT_TRUE(klass) << name;
        EXPECT_TRUE(klass->IsSubclassOf(property)) << name;
    }
    const ScriptRuntime::Class* selectionBase = ScriptRuntime::GetType("DivivUvozev.SelectionBaseAttribute");
    ASSERT_TRUE(selectionBase);
    EXPECT_FALSE(selectionBase->IsSubclassOf(property));
    // Still an attribute, just not one that belongs to a field.
    EXPECT_TRUE(selectionBase->IsSubclassOf(ScriptRuntime::ClassOf<System::Attribute>()));
}

TEST_F(GUIAttributesTest, TheClockFollowsTheCalendarAndNoAssemblyLoads)
{
    // Static, so that the lambda can read it without capturing anything.
    static double seconds = 0;
    ScriptRuntime::SetCalendarClock(638000000000000000, [] { return seconds; });
    const System::DateTime before = S::SystemClock::now();
    // A tick is 100 nanoseconds, so a quarter of a second adds 0.25 * 10000000 = 2500000 ticks.
    seconds = 0.25;
    const System::DateTime after = S::SystemClock::now();
    // The clock is global to the runtime; it is cleared once both times are read so that later
    // tests do not run on it.
    ScriptRuntime::ClearCalendarClock();
    EXPECT_EQ(after.Ticks() - before.Ticks(), 2500000);
    // Refusal means a null assembly and no exception, for real arguments as well as for null ones.
    EXPECT_EQ(S::Security::LoadAndVerifyAssembly(Str("any bytes"), Str("key")).Get(), nullptr);
    EXPECT_EQ(S::Security::LoadAndVerifyAssembly(nullptr, nullptr).Get(), nullptr);
}
} // namespace
} // namespace BindingsTests
