/*
 * Exercises the runtime's object model: reference counts and freeing, null and equality rules,
 * text conversion, arrays, lists and boxed values. Lifetime tests take Node::alive at their start
 * and compare against it later, because the counter is shared by the whole process. Tests of
 * failing calls go through RaisesClass, which turns a raised script exception into a bool. A few
 * tests read raw memory at header offsets, so a change of field order or header size fails here
 * even when the accessors still agree with each other.
 */
#include <gtest/gtest.h>
#include <thread>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"
#include "Platform/ScriptRuntime/Unicode.h"

using namespace ScriptRuntime;
using Fixture::Node;

namespace
{
class ObjectTest : public ::testing::Test
{
protected:
    // Runs before each test body, so TestImage is called many times in one process and has to bear
    // that.
    void SetUp() override { Fixture::TestImage(); }
};

// True only when the body raises a script exception whose class is E itself; the class handles are
// compared for equality, so a subclass does not count. A body that returns normally gives false,
// and any other C++ exception passes through to gtest.
template <class E>
bool RaisesClass(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const ScriptException& e)
    {
        return e.GetException()->GetClass() == ClassOf<E>();
    }
    return false;
}
} // namespace

TEST_F(ObjectTest, LastReferenceFreesAtOnce)
{
    int before = Node::alive;
    {
        Ref<Node> a = MakeRef<Node>();
        Ref<Node> b = a;
        EXPECT_EQ(a->GetRefCount(), 2);
        EXPECT_EQ(a->GetClass(), ClassOf<Node>());
        // Only b holds the node from here, so it must stay alive until the scope closes and b lets
        // go.
        a.Reset();
        EXPECT_EQ(Node::alive, before + 1);
    }
    EXPECT_EQ(Node::alive, before);
}

namespace
{
// Far deeper than a free that recursed once per link could reach on any stack.
Ref<Node> MakeNodeChain(int length)
{
    Ref<Node> head;
    // Builds from the tail forward: for length 3 the last node made is the head and the first one
    // made is the end. Moving head in and out leaves each node with one reference, held by its
    // predecessor or by the caller. Length 0 returns null.
    for (int i = 0; i < length; ++i)
    {
        Ref<Node> node = MakeRef<Node>();
        node->next = std::move(head);
        head = std::move(node);
    }
    return head;
}
} // namespace

TEST_F(ObjectTest, LongChainsFreeWithoutDeepRecursion)
{
    constexpr int kLength = 300000;
    int before = Node::alive;
    Ref<Node> chain = MakeNodeChain(kLength);
    // Drops the only reference to the head, so the whole chain has to be gone by the time this
    // returns; the count is read on the next line.
    chain.Reset();
    EXPECT_EQ(Node::alive, before);

    // Chains hanging from one array, freed from another thread, which then exits.
    std::thread freeing([&] {
        // Three chains of 100000 links each hang from one array, so the free must carry on through
        // array elements as well as through the next field.
        System::ArrayOf<Ref<Node>> heads = System::ArrayOf<Ref<Node>>::New(3);
        for (int i = 0; i < 3; ++i)
            heads[i] = MakeNodeChain(kLength / 3);
        Ref<Node> root = MakeRef<Node>();
        // The move leaves root as the array's only owner, so everything goes when root leaves the
        // lambda's scope, still on this thread.
        root->children = std::move(heads);
        root->next = MakeNodeChain(10);
    });
    // Joining first means the thread's frees, and whatever its exit does, are finished before the
    // count is read.
    freeing.join();
    EXPECT_EQ(Node::alive, before);
}

TEST_F(ObjectTest, ReferenceTakenInsideConstructionDoesNotFreeEarly)
{
    struct SelfRef : System::Object
    {
        // Takes and drops a reference before MakeRef has its own. If nothing else were counted at
        // that point, the drop would reach zero and free the object while it is still being built.
        SelfRef() { Ref<System::Object> self(this); }
    };
    Ref<SelfRef> r = MakeRef<SelfRef>();
    EXPECT_EQ(r->GetRefCount(), 1);
}

TEST_F(ObjectTest, DereferencingNullRaisesNullReference)
{
    Ref<Node> none;
    // The arrow operator itself must raise, before the write to value reaches memory.
    EXPECT_TRUE(RaisesClass<System::NullReferenceException>([&] { none->value = 1; }));
    EXPECT_TRUE(none == nullptr);
    EXPECT_FALSE(static_cast<bool>(none));
}

TEST_F(ObjectTest, EqualityTreatsScriptNullObjectsAsNull)
{
    struct Gone : System::Object
    {
        // Makes a live object that scripts see as null, so the comparisons below cannot be decided
        // by the pointer alone.
        bool IsScriptNull() const override { return true; }
    };
    Ref<Gone> gone = MakeRef<Gone>();
    Ref<Node> none;
    EXPECT_TRUE(gone == nullptr);
    // One side points at an object and the other at nothing, and the two Ref types differ; they
    // are equal because both count as null.
    EXPECT_TRUE(gone == none);
    Ref<Node> a = MakeRef<Node>(), b = MakeRef<Node>();
    // Two live nodes with the same contents differ: equality is by identity.
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == Ref<Node>(a));
}

TEST_F(ObjectTest, StringConversions)
{
    struct Case
    {
        std::u16string utf16;
        std::string utf8;
    };
    // The NUL case gives its length, 3, because a plain literal would be cut at the NUL. As an
    // example of the expected bytes, U+20AC splits into the bit groups 0010, 000010 and 101100,
    // which give E2 82 AC.
    const Case cases[] = {
        {u"", ""},
        {u"abc", "abc"},
        {u"a\u007f", "a\x7f"},
        {std::u16string{u'a', u'\0', u'b'}, std::string("a\0b", 3)},
        {u"abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz0123456789"},
        {u"abc\u0080", "abc\xC2\x80"},
        {u"\u00e9", "\xC3\xA9"},
        {u"\u20ac", "\xE2\x82\xAC"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},                 // a pair becomes one 4-byte sequence
        {std::u16string(1, char16_t(0xD800)), "\xED\xA0\x80"},  // unpaired high surrogate
        {std::u16string{char16_t(0xDC00), u'x'}, "\xED\xB0\x80x"},  // unpaired low surrogate
        {u"ab\u00e9c\U0001F600d", "ab\xC3\xA9" "c\xF0\x9F\x98\x80" "d"},   // an ASCII run, then the rest
    };
    for (const Case& c : cases)
    {
        Ref<System::String> s = System::String::New(std::u16string_view(c.utf16));
        EXPECT_EQ(s->ToUTF8(), c.utf8);
        // Text that starts with a surrogate is not read back, since the bytes of an unpaired one
        // are not valid UTF-8. The lone U+1F600 case starts with 0xD83D and is skipped too, but
        // the last case starts with 'a' and so takes a pair both ways.
        if (c.utf16.empty() || c.utf16[0] < 0xD800 || c.utf16[0] > 0xDFFF)
        {
            EXPECT_EQ(System::String::New(std::string_view(c.utf8))->View(), c.utf16);
        }
        EXPECT_EQ(s->Length(), static_cast<int32_t>(c.utf16.size()));
        // A zero unit follows the text and is not part of Length.
        EXPECT_EQ(s->Chars()[s->Length()], 0);
    }
}

TEST_F(ObjectTest, InvalidUtf8ReadsAsReplacement)
{
    // The literal is split because a hex escape would otherwise take the following b as another
    // digit. The invalid byte is replaced alone and the text around it survives.
    EXPECT_EQ(System::String::New(std::string_view("a\xFF" "b"))->View(), u"a\uFFFDb");
    // A lead byte with nothing after it gives one replacement, and the read must stop at the end
    // of the view.
    EXPECT_EQ(System::String::New(std::string_view("\xC3"))->View(), u"\uFFFD");
    // 0xC0 can never start a sequence and 0x80 is then a stray continuation byte, so there is one
    // replacement for each and no NUL.
    EXPECT_EQ(System::String::New(std::string_view("\xC0\x80"))->View(), u"\uFFFD\uFFFD");
}

// Every length through three words, with one byte of the high half at each
// position in turn: the word reads, the overlapping last word and the byte
// tail must each see it, and a view must not be read past its end.
TEST(UTF8Text, ASCIICheckSeesAHighByteAnywhereAndNothingPastTheEnd)
{
    // With 8-byte words, 25 is three words and one byte, so the loop meets texts shorter than a
    // word, exact multiples and every remainder.
    for (std::size_t length = 0; length <= 25; ++length)
    {
        std::string text(length, 'a');
        text += '\x80';  // just past the view: never read
        EXPECT_TRUE(ScriptRuntime::IsASCIIText(std::string_view(text.data(), length))) << length;
        for (std::size_t at = 0; at < length; ++at)
        {
            std::string marked = text;
            marked[at] = '\xC3';
            EXPECT_FALSE(ScriptRuntime::IsASCIIText(std::string_view(marked.data(), length))) << length << " " << at;
        }
    }
}

// Every length through three words, with a NUL, a high byte or both at each
// position in turn: the copy holds the text's bytes and nothing past them,
// the answer is the first NUL (or the length), and a high byte anywhere, even
// after a NUL, makes the text not ASCII.
TEST(UTF8Text, ASCIICopyFindsTheFirstNulAndSeesAHighByteAnywhere)
{
    const auto check = [](const std::string& text, std::size_t length, std::size_t expected) {
        // One byte longer than the text and filled with '#', so a write past the end shows in the
        // last byte.
        std::string copy(length + 1, '#');
        EXPECT_EQ(ScriptRuntime::CopyASCIIText(std::string_view(text.data(), length), copy.data()), expected)
            << length << " " << testing::PrintToString(text);
        // For text that is not ASCII only the answer and the guard byte are checked; what was
        // copied is left open.
        if (expected != ScriptRuntime::kNotASCIIText)
        {
            EXPECT_EQ(copy.substr(0, length), text.substr(0, length)) << length;
        }
        EXPECT_EQ(copy.back(), '#') << length;
    };
    for (std::size_t length = 0; length <= 25; ++length)
    {
        std::string text(length, 'a');
        text += '\x80';  // just past the view: never read
        check(text, length, length);
        for (std::size_t at = 0; at < length; ++at)
        {
            std::string withNul = text;
            withNul[at] = '\0';
            check(withNul, length, at);
            std::string high = text;
            high[at] = '\xC3';
            check(high, length, ScriptRuntime::kNotASCIIText);
            // A second NUL later, and one just before a 0x01 (which borrows
            // across bytes when a word is tested for zeros), keep the first.
            if (at + 2 < length)
            {
                // For length 3 and position 0 the bytes become 00 01 00 and the answer must still
                // be 0.
                std::string twoNuls = withNul;
                twoNuls[at + 1] = '\x01';
                twoNuls[at + 2] = '\0';
                check(twoNuls, length, at);
                // The high byte comes after the NUL, so a copy that stopped looking at the first
                // NUL would wrongly answer with its position.
                std::string nulThenHigh = withNul;
                nulThenHigh[at + 2] = '\xFF';
                check(nulThenHigh, length, ScriptRuntime::kNotASCIIText);
            }
        }
    }
}

TEST_F(ObjectTest, ConversionReportsTooSmallDestination)
{
    char buffer[3];
    // Starts at a value neither call should leave, so the 0 below proves that the failing call
    // wrote it.
    std::size_t written = 99;
    // The character needs three bytes: room for 2 fails with nothing counted as written, and room
    // for 3 is exactly enough, with no space asked for a terminator.
    EXPECT_FALSE(ScriptRuntime::ConvertUTF16ToUTF8(u"\u20ac", 1, buffer, 2, &written));
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(ScriptRuntime::ConvertUTF16ToUTF8(u"\u20ac", 1, buffer, 3, &written));
    EXPECT_EQ(written, 3u);
}

TEST_F(ObjectTest, ArrayLayoutAndBounds)
{
    System::ArrayOf<int> a = System::ArrayOf<int>::New(3);
    EXPECT_EQ(a.Length(), 3u);
    EXPECT_EQ(a.Get()->GetClass()->type.code, kTypeSZArray);
    EXPECT_EQ(a.Get()->GetClass()->elementClass, ClassOf<int>());
    a[2] = 7;
    auto* raw = reinterpret_cast<unsigned char*>(a.Get());
    // With a 4-byte int, element 2 lies 8 bytes after the array header.
    EXPECT_EQ(*reinterpret_cast<int*>(raw + kArrayHeaderSize + 2 * sizeof(int)), 7);
    EXPECT_TRUE(RaisesClass<System::IndexOutOfRangeException>([&] { a[3] = 1; }));
}

TEST_F(ObjectTest, ArrayOfReferencesCountsItsElements)
{
    int before = Node::alive;
    Ref<Node> kept = MakeRef<Node>();
    {
        System::ArrayOf<Ref<Node>> a = System::ArrayOf<Ref<Node>>::New(2);
        // The untyped setter must count its reference just as the typed assignment on the next
        // line does.
        a.Get()->SetObject(0, kept.Get());
        a[1] = MakeRef<Node>();
        EXPECT_EQ(kept->GetRefCount(), 2);
        // Storing null releases the node in slot 1, which had no other holder, so only kept is
        // left alive.
        a.Get()->SetObject(1, nullptr);
        EXPECT_EQ(Node::alive, before + 1);
    }
    EXPECT_EQ(kept->GetRefCount(), 1);
}

TEST_F(ObjectTest, ValueArraysReleaseReferencesInsideElements)
{
    Ref<Node> kept = MakeRef<Node>();
    {
        Ref<System::Array> a = System::Array::New(ClassOf<Fixture::Holder>(), 2);
        // The reference sits inside a value element, so freeing the array has to find it through
        // the element class. Element 0 keeps a null reference and must be passed over.
        static_cast<Fixture::Holder*>(a->ElementAddress(1, sizeof(Fixture::Holder)))->held = kept;
        EXPECT_EQ(kept->GetRefCount(), 2);
    }
    EXPECT_EQ(kept->GetRefCount(), 1);
}

TEST_F(ObjectTest, ListKeepsItemsSizeAndVersionInOrder)
{
    using FloatList = System::Collections::Generic::List<float>;
    Ref<FloatList> list = MakeRef<FloatList>();
    for (int i = 0; i < 5; ++i)
        list->Add(float(i));
    // The items go from 0 1 2 3 4 to -1 0 1 2 3 4, and removing index 3 takes out the 2, so index
    // 3 then reads 3.
    list->Insert(0, -1.0f);
    list->RemoveAt(3);
    EXPECT_EQ(list->Count(), 5);
    EXPECT_EQ((*list)[0], -1.0f);
    EXPECT_EQ((*list)[3], 3.0f);
    EXPECT_GE(list->Capacity(), 5);

    auto* raw = reinterpret_cast<unsigned char*>(list.Get());
    // The item array comes first after the object header and the size follows one pointer later.
    EXPECT_EQ(*reinterpret_cast<System::Object**>(raw + kObjectHeaderSize), list->_items.Get());
    EXPECT_EQ(*reinterpret_cast<int32_t*>(raw + kObjectHeaderSize + sizeof(void*)), 5);
    // Index 5 equals the count, so it is the first one out of range whatever the capacity.
    EXPECT_TRUE(RaisesClass<System::ArgumentOutOfRangeException>([&] { (*list)[5]; }));
    EXPECT_TRUE(RaisesClass<System::ArgumentOutOfRangeException>([&] { list->RemoveAt(-1); }));
}

// Clear drops the references a list holds and zeroes scalar slots (the
// binary formatter writes a list's whole array); a list of plain records
// only forgets its count, and what it is given next reads back whole.
TEST_F(ObjectTest, ListClearReleasesReferencesAndKeepsItsArray)
{
    Ref<Node> kept = MakeRef<Node>();
    auto references = MakeRef<System::Collections::Generic::List<Ref<Node>>>();
    references->Add(kept);
    auto holders = MakeRef<System::Collections::Generic::List<Fixture::Holder>>();
    holders->Add(Fixture::Holder{});
    (*holders)[0].held = kept;
    // Three holders: the local, the list of references and the Holder value inside the second
    // list.
    EXPECT_EQ(kept->GetRefCount(), 3);
    references->Clear();
    holders->Clear();
    EXPECT_EQ(kept->GetRefCount(), 1);

    auto scalars = MakeRef<System::Collections::Generic::List<int32_t>>();
    for (int32_t i = 1; i <= 3; ++i)
        scalars->Add(i);
    scalars->Clear();
    // Reads the array directly, since the list's own indexer raises once the count is 0.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(scalars->_items[size_t(i)], 0) << i;

    auto dates = MakeRef<System::Collections::Generic::List<System::DateTime>>();
    dates->Add(System::DateTime{});
    dates->_items.begin()[0].ticks = 42;
    dates->Clear();
    EXPECT_EQ(dates->_items.begin()[0].ticks, 0);

    auto points = MakeRef<System::Collections::Generic::List<Fixture::Point>>();
    for (int32_t i = 0; i < 6; ++i)
        points->Add(Fixture::Point{float(i), -float(i)});
    // Taken before Clear to show that it keeps the same array yet still changes the version.
    System::Array* const array = points->_items.Get();
    const int32_t version = points->_version;
    points->Clear();
    EXPECT_EQ(points->Count(), 0);
    EXPECT_NE(points->_version, version);
    EXPECT_EQ(points->_items.Get(), array);
    EXPECT_TRUE(RaisesClass<System::ArgumentOutOfRangeException>([&] { (*points)[0]; }));
    points->Add(Fixture::Point{7, 8});
    EXPECT_EQ(points->Count(), 1);
    // Slot 0 held 0 and -0 before Clear; both fields are read to show the new record replaced the
    // whole slot.
    EXPECT_EQ((*points)[0].x, 7);
    EXPECT_EQ((*points)[0].y, 8);
}

TEST_F(ObjectTest, BoxedValueStartsAfterHeader)
{
    Ref<System::Object> box = Box(Fixture::Point{1.5f, 2.5f});
    EXPECT_EQ(box->GetClass(), ClassOf<Fixture::Point>());
    EXPECT_EQ(UnboxAddress(box.Get()), reinterpret_cast<unsigned char*>(box.Get()) + kObjectHeaderSize);
    EXPECT_EQ(Unbox<Fixture::Point>(box.Get())->y, 2.5f);
    // Unboxing as another type gives null; it neither converts nor raises.
    EXPECT_EQ(Unbox<int>(box.Get()), nullptr);
    EXPECT_TRUE(*Unbox<bool>(Box(true).Get()));
}

TEST_F(ObjectTest, TypedArrayViewsCheckTheElementClass)
{
    System::ArrayOf<Ref<Node>> none;
    EXPECT_TRUE(none == nullptr);
    // A view with no array iterates as empty, while asking for its length raises.
    EXPECT_EQ(none.begin(), none.end());
    EXPECT_TRUE(RaisesClass<System::NullReferenceException>([&] { none.Length(); }));

    Ref<System::Array> ints = System::Array::New(ClassOf<int>(), 2);
    // int and float have the same size, so only a check of the element class can refuse this.
    EXPECT_TRUE(RaisesClass<System::InvalidCastException>([&] { System::ArrayOf<float> wrong(ints); }));
    Ref<System::Array> nodes = System::Array::New(ClassOf<Node>(), 1);
    System::ArrayOf<Ref<System::Object>> covariant(nodes);  // arrays of references read as arrays of a base
    EXPECT_EQ(covariant.Count(), 1);
}
