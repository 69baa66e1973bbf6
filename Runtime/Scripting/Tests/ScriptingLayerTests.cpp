/*
 * Exercises the scripting layer's functions against the runtime and the fixture's classes:
 * strings, method search and invocation, wrappers, lists, class lookups, arrays and handles. The
 * tests share one runtime, started by the first SetUp, so a test that alters shared class data or
 * hooks must not leave the change behind. SetUp also empties the log, which lets a test claim that
 * a call printed nothing. The restart test stops the runtime and therefore runs in a child
 * process.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Runtime/Base/CommandLine.h"
#include "Runtime/Base/Testing/BaseHooksScope.h"
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/TypeObject.h"
#include "Runtime/Scripting/ScriptingArguments.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingWrappers.h"
#include "Runtime/Scripting/Tests/ScriptingFixture.h"

using namespace LayerFixture;
using ScriptRuntime::ClassOf;

namespace
{
class ScriptingLayerTest : public ::testing::Test
{
protected:
    void SetUp() override { Start(); }
};
} // namespace

TEST_F(ScriptingLayerTest, StartUpRegistersBeforeTheRuntimeStarts)
{
    // These flags were recorded during the first Start of the process; the test only reads them,
    // so it may run at any position.
    EXPECT_TRUE(RegistrationRanBeforeRuntime());
    EXPECT_TRUE(ModulesStartedBetween());
    EXPECT_TRUE(ScriptRuntime::IsInitialized());
    EXPECT_STREQ(ScriptRuntime::GetDomainName(), "ScriptRuntime");
    EXPECT_EQ(ScriptRuntime::GetCommandLineArguments(), GetCommandLineArguments());
}

TEST_F(ScriptingLayerTest, NullInputsGiveTheirDocumentedResults)
{
    EXPECT_EQ(GetScriptingArraySize(nullptr), 0u);
    EXPECT_EQ(ScriptingStringToUTF8(nullptr), "");
    EXPECT_EQ(ScriptingStringToUTF8(ScriptingStringNew("").Get()), "");
    EXPECT_EQ(ScriptingWrapperGetInstanceID(nullptr), 0);
    EXPECT_EQ(ScriptingWrapperGetCachedPtr(nullptr), nullptr);
    EXPECT_EQ(ScriptingClassFromSystemType(nullptr), nullptr);
    EXPECT_EQ(ScriptingClassGetSystemTypeObject(nullptr), nullptr);
    EXPECT_EQ(ScriptingNullForClass(ClassOf<Dog>()), nullptr);
    EXPECT_EQ(ScriptingObjectNew(nullptr).Get(), nullptr);
    EXPECT_EQ(CreateScriptingArray(nullptr, 4, 3).Get(), nullptr);
    EXPECT_EQ(ScriptingObjectToArray(nullptr), nullptr);
    // There is no result to compare, so the empty log checked next shows that null is accepted
    // quietly.
    ScriptingObjectRunDefaultConstructor(nullptr);
    EXPECT_EQ(TakeLog(), "");
    // A default-constructed argument holds a null string. IsNull can still tell it from an empty
    // one, though both convert to empty text.
    ScriptingStringArgument none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(none.ToUTF8(), "");
    EXPECT_EQ(none.AsStdString(), "");
}

TEST_F(ScriptingLayerTest, StringConversionIsLenient)
{
    struct Case
    {
        std::u16string text;
        std::string utf8;
    };
    // A proper surrogate pair becomes one four-byte sequence, as U+1F600 shows. A surrogate
    // without its partner is neither dropped nor replaced: each is encoded alone in three bytes,
    // so D83D gives ED A0 BD. In the reversed pair neither unit has its partner in the right
    // place, which gives six bytes.
    const Case cases[] = {
        {u"GameController", "GameController"},
        {u"a\u007f", "a\x7f"},                              // the last ASCII unit
        {std::u16string{u'a', u'\0', u'b'}, std::string("a\0b", 3)},  // an inner NUL is kept
        {u"abc\u0080", "abc\xC2\x80"},                       // the first unit past ASCII, at the end
        {u"\u00e9", "\xC3\xA9"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u16string{u'a', char16_t(0xD83D)}, "a\xED\xA0\xBD"},
        {std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "\xED\xB8\x80\xED\xA0\xBD"},  // reversed pair
    };
    for (const Case& c : cases)
    {
        // The view carries its length, so the text with an inner NUL arrives whole.
        ScriptingStringRef s = System::String::New(std::u16string_view(c.text));
        EXPECT_EQ(ScriptingStringToUTF8(s.Get()), c.utf8);
        // The argument type must convert exactly as the free function does.
        EXPECT_EQ((ScriptingStringArgument{s.Get()}.ToUTF8()), c.utf8);
    }
    // Only the first three of the six characters are taken; a null C string makes an empty result.
    EXPECT_EQ(ScriptingStringToUTF8(ScriptingStringNewLength("abcdef", 3).Get()), "abc");
    EXPECT_EQ(ScriptingStringToUTF8(ScriptingStringNew(nullptr).Get()), "");
}

// Text of every length up to two words, and one unit past ASCII at each
// place, through the word-wide widening and narrowing paths and their tails.
TEST_F(ScriptingLayerTest, AsciiTextWidensAndNarrowsAtEveryLengthAndPlace)
{
    // Twenty characters, the last being the highest ASCII code, so the loop covers lengths 0 to 20
    // with the empty string included.
    const std::string ascii = "The quick brown fox\x7f";
    for (size_t length = 0; length <= ascii.size(); ++length)
    {
        const std::string text = ascii.substr(0, length);
        ScriptingStringRef s = System::String::New(std::string_view(text));
        ASSERT_EQ(size_t(s->Length()), length);
        // ASCII bytes and UTF-16 units have equal values, so copying the characters one by one
        // gives the expected text.
        EXPECT_EQ(s->View(), std::u16string(text.begin(), text.end())) << length;
        char buffer[32];
        const auto narrowed = ScriptingStringAsShortASCII(s.Get(), buffer, sizeof buffer);
        ASSERT_TRUE(narrowed.has_value()) << length;
        EXPECT_EQ(*narrowed, text);
        if (length > 0)
        {
            // A buffer one byte too small gives no value instead of shortened text. Length 0 is
            // left out because length - 1 would wrap round to a huge size.
            EXPECT_FALSE(ScriptingStringAsShortASCII(s.Get(), buffer, length - 1).has_value()) << "too long";
        }
        for (size_t at = 0; at < length; ++at)
        {
            std::string wide = text;
            // One byte becomes two in UTF-8 but stays one unit in UTF-16, so the expected text
            // keeps its length and differs only at this place.
            wide.replace(at, 1, "\xC3\xA9");  // U+00E9 in place of one letter
            ScriptingStringRef accented = System::String::New(std::string_view(wide));
            std::u16string expected(text.begin(), text.end());
            expected[at] = u'\u00e9';
            EXPECT_EQ(accented->View(), expected) << length << " " << at;
            EXPECT_FALSE(ScriptingStringAsShortASCII(accented.Get(), buffer, sizeof buffer).has_value());
            // Each unit catches a different shortcut in the ASCII test. 0x80 is the first value
            // past the range, 0x100 has a low byte of 0 and would pass if only that byte were
            // checked, and 0xFF80 is -128 as a signed 16-bit number, so it would pass a signed
            // "less than 0x80" comparison.
            for (char16_t unit : {char16_t(0x80), char16_t(0x100), char16_t(0xFF80)})
            {
                std::u16string units(text.begin(), text.end());
                units[at] = unit;
                ScriptingStringRef odd = System::String::New(std::u16string_view(units));
                EXPECT_FALSE(ScriptingStringAsShortASCII(odd.Get(), buffer, sizeof buffer).has_value())
                    << length << " " << at << " " << int(unit);
            }
        }
    }
}

TEST_F(ScriptingLayerTest, MethodSearch)
{
    struct Case
    {
        const char* name;
        int count;
        uint32_t flags;
        ScriptingClassPtr expectedClass;  // null: the empty method
        int expectedParams;
    };
    ScriptingClassPtr dog = ClassOf<Dog>(), animal = ClassOf<Animal>();
    // A count of -1 accepts any number of parameters. The search starts in Dog and moves to Animal
    // when nothing there fits: asking for one parameter finds the static Speak(float), but with
    // the instance-only flag that one is passed over and Animal's Speak(int) is found. Names are
    // case-sensitive, so "speak" finds nothing.
    const Case cases[] = {
        {"Speak", -1, 0, dog, 2},                    // first overload in declaration order
        {"Speak", 1, 0, dog, 1},                     // the class's static one hides the base's
        {"Speak", 1, kMethodSearchInstanceOnly, animal, 1},
        {"Speak", -1, kMethodSearchStaticOnly, dog, 1},
        {"Speak", -1, kMethodSearchParameterless, animal, 0},  // found in the base
        {"Speak", -1, kMethodSearchParameterless | kMethodSearchThisClassOnly, nullptr, 0},
        {"OnlyInBase", 0, 0, animal, 0},
        {"OnlyInBase", 0, kMethodSearchThisClassOnly, nullptr, 0},
        {"Create", -1, kMethodSearchInstanceOnly, nullptr, 0},
        {"speak", -1, 0, nullptr, 0},
        {"Speak", 3, 0, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        // Non-zero flags are set beforehand so that both outcomes show: a failed search resets
        // them to 0, a successful one leaves them alone.
        ScriptingMethod found{nullptr, 0x5A};
        ScriptingClassFindMethod(found, dog, c.name, c.count, c.flags);
        SCOPED_TRACE(std::string(c.name) + " flags " + std::to_string(c.flags));
        if (!c.expectedClass)
        {
            EXPECT_TRUE(found.IsEmpty());
            EXPECT_EQ(found.flags, 0);
            continue;
        }
        ASSERT_FALSE(found.IsEmpty());
        EXPECT_EQ(ScriptingMethodGetClass(found.method), c.expectedClass);
        EXPECT_EQ(ScriptingMethodGetArgumentCount(found.method), c.expectedParams);
        EXPECT_EQ(found.flags, 0x5A);  // a successful search keeps the caller's flags
    }
}

TEST_F(ScriptingLayerTest, GenericMethodDefinitionsAreSkipped)
{
    // This is a reference into the live class, which other tests share, so the marks set here have
    // to be taken off again at the end.
    ScriptRuntime::Method& open = ClassOf<Dog>()->methods[2];  // "Add", marked as an open generic here
    ScriptingMethod found;
    open.isGeneric = true;
    ScriptingClassFindMethod(found, ClassOf<Dog>(), "Add", -1);
    EXPECT_TRUE(found.IsEmpty());
    // The generic mark stays set, so it is the second mark alone that makes the method eligible
    // again.
    open.isInflated = true;  // an instantiation is found
    ScriptingClassFindMethod(found, ClassOf<Dog>(), "Add", -1);
    EXPECT_EQ(found.method, &open);
    // Puts the shared method back as it was, or later searches for "Add" would be affected.
    open.isGeneric = open.isInflated = false;
}

TEST_F(ScriptingLayerTest, MethodFacts)
{
    ScriptingMethod add;
    ScriptingClassFindMethod(add, ClassOf<Dog>(), "Add", -1);
    ASSERT_FALSE(add.IsEmpty());
    EXPECT_STREQ(ScriptingMethodGetName(add.method), "Add");
    EXPECT_TRUE(ScriptingMethodIsInstance(add.method));
    EXPECT_EQ(ScriptingTypeGetTypeCode(ScriptingMethodGetReturnType(add.method)), ScriptRuntime::kTypeInt32);
    // Parameter indices start at 0, so 2 is the string in Add(int, float, String).
    EXPECT_EQ(ScriptingTypeGetTypeCode(ScriptingMethodGetParameterType(add.method, nullptr, 2)),
              ScriptRuntime::kTypeString);
    // Indices just past the end and below zero give null instead of reading outside the parameter
    // list.
    EXPECT_EQ(ScriptingMethodGetParameterType(add.method, nullptr, 3), nullptr);
    EXPECT_EQ(ScriptingMethodGetParameterType(add.method, nullptr, -1), nullptr);
    std::vector<ScriptingMethod> methods;
    ScriptingClassGetMethods(ClassOf<Dog>(), methods);
    ASSERT_EQ(methods.size(), 4u);  // its own, not the base's
    EXPECT_STREQ(ScriptingMethodGetName(methods[2].method), "Add");
}

TEST_F(ScriptingLayerTest, InvokeWithArgumentBlock)
{
    ScriptingObjectRef dog = ScriptingObjectNew(ClassOf<Dog>());
    ScriptingMethod add;
    ScriptingClassFindMethod(add, ClassOf<Dog>(), "Add", 3);
    ScriptingArguments args;
    args.AddInt(2);
    args.AddFloat(3.5f);
    args.AddString("four");
    ScriptingExceptionRef exception;
    // Add truncates the float and adds the string's length: 2 + 3 + 4 = 9.
    ScriptingObjectRef r = ScriptingMethodInvoke(add.method, nullptr, dog.Get(), args, &exception);
    EXPECT_EQ(exception.Get(), nullptr);
    EXPECT_EQ(*ScriptRuntime::Unbox<int>(r.Get()), 9);

    ScriptingMethod scale;
    ScriptingClassFindMethod(scale, ClassOf<Dog>(), "Scale", 1);
    ScriptingObjectRef boxed = ScriptRuntime::Box(7);
    ScriptingArguments converted;
    converted.AddObject(boxed.Get());  // an int where a float is declared
    // With the last argument true, the boxed int 7 is converted to the float that Scale declares,
    // and the doubled result comes back boxed as a float.
    r = ScriptingMethodInvokeWithArgs(scale.method, nullptr, dog.Get(), converted, &exception, true);
    EXPECT_EQ(*ScriptRuntime::Unbox<float>(r.Get()), 14.0f);

    // An instance method called without an object does not throw into C++ here: the result is null
    // and the exception is handed back through the out parameter.
    r = ScriptingMethodInvoke(add.method, nullptr, nullptr, args, &exception);
    EXPECT_EQ(r.Get(), nullptr);
    ASSERT_NE(exception.Get(), nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(exception.Get()), ClassOf<System::NullReferenceException>());
}

TEST_F(ScriptingLayerTest, DefaultConstructorFailures)
{
    ScriptingObjectRef object = ScriptingObjectNew(ClassOf<Throwing>());
    // This form has no way to return the exception, so it reports the failure in the log.
    ScriptingObjectRunDefaultConstructor(object.Get());
    std::string log = TakeLog();
    EXPECT_NE(log.find("ctor failed"), std::string::npos);
    EXPECT_EQ(log.find("ctor failed"), log.rfind("ctor failed"));  // logged once
    ScriptingExceptionRef exception;
    // Given somewhere to put the exception, the call stores it and prints nothing, which the empty
    // log at the end confirms.
    ScriptingObjectRunDefaultConstructorWithException(object.Get(), &exception);
    ASSERT_NE(exception.Get(), nullptr);
    EXPECT_EQ(exception->GetClass(), ClassOf<System::ArgumentException>());
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(ScriptingLayerTest, WrapperFieldsFollowTheHeader)
{
    ScriptingObjectRef w = ScriptingObjectNew(ClassOf<Wrapper>());
    int native = 0;
    // A negative ID shows that the sign survives the trip through the raw bytes.
    ScriptingWrapperSetInstanceID(w.Get(), -12);
    ScriptingWrapperSetCachedPtr(w.Get(), &native);
    // The setters wrote by byte offset, while these reads use the compiler's layout of Wrapper.
    // Agreement means that the offset constants match where the fields really are.
    auto* typed = static_cast<Wrapper*>(w.Get());
    EXPECT_EQ(typed->m_InstanceID, -12);
    EXPECT_EQ(typed->m_CachedPtr, &native);
    EXPECT_EQ(ScriptingWrapperGetInstanceID(w.Get()), -12);
    EXPECT_EQ(ScriptingWrapperGetCachedPtr(w.Get()), &native);
}

TEST_F(ScriptingLayerTest, WrapperForClassIDFallsBackToBaseClasses)
{
    // 1 <- 5 <- 9 ; 7 has no registered base; only 1 has a script class.
    BaseHooksScope scope;
    scope.Hooks().classIDToScriptingClass = [](int id) -> ScriptingClassPtr { return id == 1 ? ClassOf<Wrapper>() : nullptr; };
    scope.Hooks().superClassID = [](int id) { return id == 9 ? 5 : id == 5 ? 1 : 0; };
    // Neither 9 nor 5 has a class of its own, so the third lookup, for 1, supplies it.
    EXPECT_EQ(CreateScriptingWrapperForClassID(9)->GetClass(), ClassOf<Wrapper>());
    EXPECT_EQ(CreateScriptingWrapperForClassID(1)->GetClass(), ClassOf<Wrapper>());
    // For 7 the base-class hook answers 0, which ends the walk; the ID 0 on the next line never
    // enters it.
    EXPECT_EQ(CreateScriptingWrapperForClassID(7).Get(), nullptr);
    EXPECT_EQ(CreateScriptingWrapperForClassID(0).Get(), nullptr);
}

TEST_F(ScriptingLayerTest, GenericListsAreTheCoreLibrarysOnly)
{
    using IntList = System::Collections::Generic::List<int>;
    ScriptingClassPtr list = ClassOf<IntList>();
    EXPECT_TRUE(IsScriptingGenericList(list));
    ScriptingFieldPtr items = GetScriptingListItemsField(list);
    ASSERT_NE(items, nullptr);
    EXPECT_STREQ(ScriptingFieldGetName(items), "_items");
    // The field's type is a one-dimensional array, and its element class is the list's own type
    // argument.
    EXPECT_EQ(ScriptingTypeGetTypeCode(ScriptingFieldGetType(items)), ScriptRuntime::kTypeSZArray);
    EXPECT_EQ(ScriptingTypeGetClassOrElementClass(ScriptingFieldGetType(items)), ClassOf<int>());
    // The item count is the word right after the item array reference.
    EXPECT_EQ(ScriptingFieldGetOffset(ScriptingClassGetField(list, "_size")),
              ScriptingFieldGetOffset(items) + static_cast<int>(sizeof(void*)));

    // FakeList has the right namespace and name but is registered in the test image, so the name
    // must not be enough. Asking it or an ordinary class for the items field gives null.
    EXPECT_FALSE(IsScriptingGenericList(ClassOf<FakeList>()));
    EXPECT_EQ(GetScriptingListItemsField(ClassOf<FakeList>()), nullptr);
    EXPECT_EQ(GetScriptingListItemsField(ClassOf<Dog>()), nullptr);
}

TEST_F(ScriptingLayerTest, UnsupportedEnumMessage)
{
    ScriptingFieldPtr size = ScriptingClassGetField(ClassOf<Dog>(), "size");
    // Stops here on a failed lookup, before the field is passed on to be described.
    ASSERT_NE(size, nullptr);
    // The enum is named with its namespace, the declaring class without.
    EXPECT_EQ(FormatUnsupportedEnumTypeMessage(size),
              "Unsupported enum type 'LayerFixture.Huge' used for field 'size' in class 'Dog'");
    // Huge is declared over int64_t, and the runtime must report that underlying type.
    EXPECT_EQ(ScriptingTypeGetTypeCode(ScriptingClassEnumBaseType(ClassOf<Huge>())), ScriptRuntime::kTypeInt64);
}

TEST_F(ScriptingLayerTest, ClassLookups)
{
    // The image name does not limit the search: the class is found although no such image holds
    // it.
    EXPECT_EQ(FindScriptingClass("ignored.dll", "System", "String"), ClassOf<System::String>());
    EXPECT_EQ(FindScriptingClass("", "LayerFixture", "Dog"), ClassOf<Dog>());
    EXPECT_EQ(FindScriptingClass("", "LayerFixture", "Cat"), nullptr);
    EXPECT_EQ(GetBuiltinScriptingClass("RorodOzorirozo"), ClassOf<RorodOzorirozo>());
    // The three ways a lookup can end differ in the log: a hit prints nothing, a miss with true as
    // second argument is silent too, and a plain miss is reported. Taking the log between them
    // keeps the cases apart.
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(GetBuiltinScriptingClass("Missing", true), nullptr);
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(GetBuiltinScriptingClass("Missing"), nullptr);
    EXPECT_NE(TakeLog().find("Mono Class Missing couldn't be found!"), std::string::npos);
    EXPECT_STREQ(ScriptingClassGetImageName(ClassOf<Dog>()), "LayerTests.dll");
    EXPECT_EQ(ScriptingClassGetImage(ClassOf<int>()), GetScriptingCoreLibraryImage());
    // A round trip from class to type object and back must end at the same class.
    ScriptingSystemTypeObjectPtr type = ScriptingClassGetSystemTypeObject(ClassOf<Dog>());
    EXPECT_EQ(ScriptingClassFromSystemType(type), ClassOf<Dog>());
    EXPECT_TRUE(ScriptingClassIsInterface(ClassOf<System::Collections::IEnumerator>()));
    EXPECT_TRUE(ScriptingClassIsAbstract(ClassOf<System::Array>()));
    // Only the low access bits decide. 6 there means public, and 0x16 has the same bits plus 0x10,
    // which must not matter; clearing the 6 leaves 0x10, which is not public.
    EXPECT_TRUE(IsPublicFieldAccess(6));
    EXPECT_FALSE(IsPublicFieldAccess(0x16 & ~0x6));
    EXPECT_TRUE(IsPublicFieldAccess(0x16));
}

TEST_F(ScriptingLayerTest, ArraysOfObjects)
{
    ScriptingArrayRef a = CreateScriptingArray(ClassOf<Dog>(), 4, 2);
    EXPECT_EQ(GetScriptingArraySize(a.Get()), 2u);
    // Elements of a class type are stored as references, so their size is that of a pointer,
    // whatever the size of a Dog.
    EXPECT_EQ(ScriptingArrayElementSize(ScriptingArrayClassGet(ClassOf<Dog>(), 1)), int(sizeof(void*)));
    EXPECT_EQ(ScriptingObjectGetClass(a.Get()), ScriptingArrayClassGet(ClassOf<Dog>(), 1));
    ScriptingObjectRef dog = ScriptingObjectNew(ClassOf<Dog>());
    SetScriptingArrayObjectElement(a.Get(), 1, dog.Get());
    EXPECT_EQ(GetScriptingArrayObjectElement(a.Get(), 1), dog.Get());
    // An element that was never set reads as null.
    EXPECT_EQ(GetScriptingArrayObjectElement(a.Get(), 0), nullptr);
    // One reference is the local variable's and the other the array's, since storing an element
    // takes a reference. Dropping the array gives that one back, which leaves a count of 1.
    EXPECT_EQ(dog->GetRefCount(), 2);
    EXPECT_EQ(ScriptingObjectToArray(a.Get()), a.Get());
    // An object that is not an array gives null, so the result can be used as a type test.
    EXPECT_EQ(ScriptingObjectToArray(dog.Get()), nullptr);
    a.Reset();
    EXPECT_EQ(dog->GetRefCount(), 1);

    ScriptingArrayRef floats = CreateScriptingArray(ClassOf<float>(), 4, 3);
    *static_cast<float*>(GetScriptingArrayElementPtr(floats.Get(), 2, sizeof(float))) = 1.5f;
    // Floats lie directly in the array, so a value written through the raw element pointer, 2 *
    // sizeof(float) bytes past the first element, must be visible through the typed array.
    EXPECT_EQ(System::ArrayOf<float>(floats)[2], 1.5f);
}

TEST_F(ScriptingLayerTest, GCHandlesThroughTheLayer)
{
    ScriptingObjectRef dog = ScriptingObjectNew(ClassOf<Dog>());
    ScriptingGCHandle h = ScriptingGCHandleNew(dog.Get());
    EXPECT_EQ(ScriptingGCHandleGetTarget(h), dog.Get());
    ScriptingGCHandleFree(h);
    // The local reference still keeps the object alive, so the null comes from freeing the handle
    // and not from the object's end. The handle value 0 likewise has no target.
    EXPECT_EQ(ScriptingGCHandleGetTarget(h), nullptr);
    EXPECT_EQ(ScriptingGCHandleGetTarget(0), nullptr);
}

namespace
{
// A stopped and restarted runtime makes its classes anew, possibly at the
// old addresses (where the allocator puts them is not ours to choose), so the
// cached list fields must follow the runtime's generation.
[[noreturn]] void AskListFieldsAcrossARestart()
{
    using IntList = System::Collections::Generic::List<int>;
    ScriptRuntime::Initialize("first run");
    const uint64_t firstGeneration = ScriptRuntime::StateGeneration();
    // This first call gives the field cache something from the first run to hold on to; without it
    // the restart would have nothing stale to expose.
    const bool firstFound = GetScriptingListFields(ClassOf<IntList>()).items != nullptr;
    ScriptRuntime::Cleanup();

    ScriptRuntime::Initialize("second run");
    ScriptingClassPtr list = ClassOf<IntList>();
    const ScriptingListFields fields = GetScriptingListFields(list);
    // Compares the cached answer with fresh lookups in the second runtime, so fields remembered
    // from the first run would show up as different.
    const bool own = fields.items == GetScriptingListItemsField(list) &&
                     fields.size == ScriptingClassGetField(list, "_size") &&
                     fields.version == ScriptingClassGetField(list, "_version");
    // One stop and start must advance the generation by exactly one.
    const bool newGeneration = ScriptRuntime::StateGeneration() == firstGeneration + 1;
    if (!firstFound || !own || !newGeneration)
        std::fprintf(stderr, "first found %d, own fields %d, new generation %d\n", firstFound, own, newGeneration);
    // The exit code is how the child process reports to the parent test; the line on stderr tells
    // which of the three conditions failed.
    std::exit(firstFound && own && newGeneration ? 0 : 1);
}
} // namespace

// In a process of its own: the other tests share the runtime this one stops.
TEST(ScriptingLayerRestartTest, ListFieldsAreTheRestartedRuntimesOwn)
{
    // In this style the child starts the test program afresh and runs just this test, rather than
    // continuing from a copy of the current process, so it does not inherit a runtime that earlier
    // tests have already started.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(AskListFieldsAcrossARestart(), ::testing::ExitedWithCode(0), "");
}
