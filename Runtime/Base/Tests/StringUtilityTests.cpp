/*
 * Pins the exact results of the string, path, hashing, version, identifier and GUID helpers,
 * mostly through tables of input and expected output. Many rows are edge cases: empty text, odd
 * separators, bad digits, input that is too short. Each test stands alone, and failures in the
 * table loops name the input, so a new case is normally just a new row.
 */
#include "Runtime/Base/GUID.h"
#include "Runtime/Base/IDFreeList.h"
#include "Runtime/Base/MurmurHash.h"
#include "Runtime/Base/NumericVersion.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Base/StringUtility.h"
#include "Runtime/Base/Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace
{
struct PathCase
{
    const char* a;
    const char* b;
    const char* expected;
};

TEST(PathName, AppendPathName)
{
    // At most one separator is dropped or added at the joint. "a//" with "//b" has four slashes
    // and keeps three, while "a" with "b" gains one. When one side is empty the other comes back
    // unchanged, with no separator added.
    const PathCase cases[] = {
        {"a/", "/b", "a/b"}, {"a", "b", "a/b"}, {"", "b", "b"}, {"a", "", "a"}, {"a/", "b", "a/b"},
        {"a", "/b", "a/b"},  {"", "", ""},      {"/", "/", "/"}, {"a//", "//b", "a///b"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(AppendPathName(c.a, c.b), c.expected) << c.a << " + " << c.b;
    EXPECT_EQ(AppendPathNameExtension("a/b", "txt"), "a/b.txt");
    EXPECT_EQ(AppendPathNameExtension("a/b", ""), "a/b");
}

TEST(PathName, ExtensionsAndComponents)
{
    struct Case
    {
        const char* path;
        const char* extension;
        const char* withoutExtension;
        const char* parent;
        const char* last;
    };
    // Only a dot in the last component starts an extension, so "dir.x/file" has none. A trailing
    // dot gives an empty extension but is still removed: "/x/y." becomes "/x/y". A leading dot
    // counts too, which leaves ".profile" with nothing before its extension.
    const Case cases[] = {
        {"dir.x/file", "", "dir.x/file", "dir.x", "file"},
        {"a.tar.gz", "gz", "a.tar", "", "a.tar.gz"},
        {"a.b/c", "", "a.b/c", "a.b", "c"},
        {".profile", "profile", "", "", ".profile"},
        {"/x/y.", "", "/x/y", "/x", "y."},
        {"", "", "", "", ""},
        {"dir/", "", "dir/", "dir", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetPathNameExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(DeletePathNameExtension(c.path), c.withoutExtension) << c.path;
        EXPECT_EQ(DeleteLastPathNameComponent(c.path), c.parent) << c.path;
        EXPECT_EQ(GetLastPathNameComponent(c.path), c.last) << c.path;
    }
}

TEST(PathName, StartsWithPath)
{
    struct Case
    {
        const char* path;
        const char* prefix;
        bool expected;
    };
    // The comparison ignores case and must end on a component boundary: "Assets" does not match
    // "AssetsX", nor "Assets/F" match "Assets/Foo". A prefix ending in a slash needs that slash in
    // the path, and an empty prefix matches.
    const Case cases[] = {
        {"Assets/Foo", "assets", true}, {"AssetsX", "Assets", false}, {"Assets", "Assets/", false},
        {"Assets", "ASSETS", true},     {"Assets/Foo", "Assets/", true}, {"Assets/Foo", "", true},
        {"Assets/Foo", "Assets/F", false}, {"a", "b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartsWithPath(c.path, c.prefix), c.expected) << c.path << " / " << c.prefix;
}

TEST(StringUtility, Comparisons)
{
    EXPECT_EQ(StrICmp("Hello", "hELLO"), 0);
    EXPECT_LT(StrICmp("abc", "abd"), 0);
    // The result is the difference of the first characters that differ, here 'c' minus the
    // terminating zero, and not just a sign.
    EXPECT_EQ(StrICmp("abc", "ab"), 'c');
    EXPECT_EQ(StrICmp("ab", "abc"), -'c');
    // Only A-Z fold; bytes above 127 compare as negative signed values.
    EXPECT_NE(StrICmp("\xc3\x84", "\xc3\xa4"), 0);
    // As a signed char 0xff is -1, which sorts below 'a' at 97.
    EXPECT_LT(StrCmp("\xff", "a"), 0);
    // '[' comes right after 'Z' and lies 32 below '{', the same distance as between upper and
    // lower case. Folding one character too far would make these two equal.
    EXPECT_EQ(StrICmp("[", "{"), '[' - '{');
    EXPECT_NE(StrCmp("A", "a"), 0);
    EXPECT_TRUE(BeginsWith("prefix.rest", "prefix"));
    EXPECT_FALSE(BeginsWith("pre", "prefix"));
    EXPECT_TRUE(BeginsWith("x", ""));
}

TEST(StringUtility, IntegerConversions)
{
    EXPECT_EQ(StringToInt("  -42abc"), -42);
    EXPECT_EQ(StringToInt("x1"), 0);
    EXPECT_EQ(StringToInt(""), 0);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int cannot
    // be written as one negated int literal.
    EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToString(7), "7");
}

TEST(StringUtility, SimpleStringToFloat)
{
    struct Case
    {
        const char* text;
        float value;
        int length;
    };
    // The length is the number of characters consumed. Exponents are not read, so "1e5" gives 1
    // after one character, and "1.5.5" stops at the second dot after three. A lone sign is
    // consumed although the value is 0.
    const Case cases[] = {
        {"-12.5x", -12.5f, 5}, {"+", 0.0f, 1},    {"1e5", 1.0f, 1},   {"3.", 3.0f, 2},    {".25", 0.25f, 3},
        {"", 0.0f, 0},         {"abc", 0.0f, 0},  {"007", 7.0f, 3},   {"-0.1", -0.1f, 4}, {"1.5.5", 1.5f, 3},
    };
    for (const Case& c : cases)
    {
        // Starts at -1 so that a length of 0 has to be written by the call.
        int length = -1;
        EXPECT_FLOAT_EQ(SimpleStringToFloat(c.text, &length), c.value) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
    }
    EXPECT_EQ(SimpleStringToFloat(nullptr), 0.0f);
    EXPECT_EQ(SimpleStringToFloat("2.5"), 2.5f);
}

TEST(StringUtility, SplitLeavesOutEmptyPieces)
{
    EXPECT_EQ(Split("a\n\nb\n", '\n'), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Split("\n", '\n'), std::vector<std::string>{});
    EXPECT_EQ(Split("one", '\n'), std::vector<std::string>{"one"});
    EXPECT_EQ(ConcatStrings("obj", "(Clone)"), "obj(Clone)");
    // A null second part counts as empty text.
    EXPECT_EQ(ConcatStrings(std::string("a"), nullptr), "a");
}

TEST(StringUtility, HexRoundTrip)
{
    // Values from 0x80 up would show a sign extension in the conversion, and 0x00 a lost leading
    // zero.
    const unsigned char bytes[] = {0x00, 0x7f, 0x80, 0xab, 0xff};
    std::string hex = BytesToHexString(bytes, sizeof(bytes));
    EXPECT_EQ(hex, "007f80abff");
    unsigned char back[5] = {};
    // The count is in bytes, so 5 stands for ten digits; upper and lower case may be mixed.
    EXPECT_TRUE(HexStringToBytes("007F80aBfF", 5, back));
    EXPECT_EQ(std::memcmp(back, bytes, 5), 0);
}

TEST(StringUtility, HexRejectsBadCharactersWithoutOverrun)
{
    unsigned char out[4];
    std::memset(out, 0xEE, sizeof(out));
    // A bad digit reads as 0 and the conversion goes on: "zz" gives 0x00 and "1g" gives 0x10. The
    // output is written even though the result is false.
    EXPECT_FALSE(HexStringToBytes("zz1g", 2, out));
    EXPECT_EQ(out[0], 0x00);
    EXPECT_EQ(out[1], 0x10);
    // Text shorter than the byte count: missing digits read as 0.
    EXPECT_FALSE(HexStringToBytes("ab", 3, out));
    EXPECT_EQ(out[0], 0xab);
    EXPECT_EQ(out[1], 0x00);
    EXPECT_EQ(out[2], 0x00);
    // The fill value survives past the three requested bytes, so nothing was written beyond the
    // count.
    EXPECT_EQ(out[3], 0xEE);
}

TEST(Format, CutsAtTheBuffer)
{
    std::string big(20000, 'x');
    EXPECT_EQ(Format("%s", big.c_str()), big.substr(0, 10239));
    EXPECT_EQ(Format("%d-%s", 5, "a"), "5-a");
    EXPECT_EQ(Format("%s", ""), "");
}

TEST(NumericVersion, Table)
{
    struct Case
    {
        const char* text;
        std::uint32_t expected;
    };
    // From the top, the hex digits hold two decimal digits of major version, one of minor, one of
    // patch, one for the release letter and three for the build. "4.6.5b12" becomes 04, 6, 5, 6,
    // 012. The letters a, b, f and p map to 4, 6, 8 and A, which makes later stages compare
    // greater.
    const Case cases[] = {
        {"4.6.5f1", 0x04658001}, {"4.6", 0x04608000},     {"4.6.5p2", 0x0465A002}, {"4.6.5b12", 0x04656012},
        {"10.2.1f3", 0x10218003}, {"4.10", 0x04100000},   {"", 0},                 {"5", 0x05008000},
        {"4.", 0x04008000},      {"4.6.", 0x04608000},     {"4.6.5a123x", 0x04654123}, {"4.6.5d", 0x04652000},
        {"9.1", 0x09108000},     {"4.6.5R9", 0x04658009},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetNumericVersion(c.text), c.expected) << c.text;
    // Versions order as numbers.
    EXPECT_LT(GetNumericVersion("4.6.5b12"), GetNumericVersion("4.6.5f1"));
    EXPECT_LT(GetNumericVersion("4.6.5f1"), GetNumericVersion("4.6.5p2"));
    // Odd text yields some number, never a crash.
    GetNumericVersion("\xff\x80.\x01");
}

TEST(MurmurHash, MatchesTheReferenceAlgorithm)
{
    struct Case
    {
        const char* text;
        std::uint32_t classNameSeed;
        std::uint32_t propertySeed;
        std::uint64_t seed0;
        std::uint64_t seedBig;
    };
    // Computed with an independent implementation of the published algorithms.
    const Case cases[] = {
        {"", 0xe4263f0f, 0xe37c4f59, 0x0, 0xeb8f71ba4fd01d8d},
        {"a", 0x46308945, 0x541bc5c9, 0x071717d2d36b6b11, 0xf63eabaf81be7d1a},
        {"ab", 0xd6438175, 0x2c0e0366, 0x62be85b2fe53d1f8, 0x4de4b987b8d9a7cc},
        {"abc", 0xf02b3ccb, 0x4e0e2aa7, 0x9cc9c33498a95efb, 0x9541dd36da19beda},
        {"abcd", 0x937a9682, 0xbfd2bf11, 0xec1044c45cc5097a, 0x52f0c138fb8ef9f5},
        {"hello world!!", 0x694dc13b, 0x9e0cf1d1, 0x4a6d3fb1112717cb, 0x62b9f15928d70380},
    };
    // The lengths 0 to 4 and 13 cover empty input, short tails, one whole 4-byte word and whole
    // words followed by a tail.
    for (const Case& c : cases)
    {
        size_t length = std::strlen(c.text);
        EXPECT_EQ(MurmurHash2A(c.text, length, 0xd00dd00d), c.classNameSeed) << c.text;
        EXPECT_EQ(MurmurHash2A(c.text, length, 0x9747b28c), c.propertySeed) << c.text;
        EXPECT_EQ(MurmurHash64A(c.text, length, 0), c.seed0) << c.text;
        EXPECT_EQ(MurmurHash64A(c.text, length, 0x1234567890abcdefULL), c.seedBig) << c.text;
    }
    // Unaligned input hashes like aligned input.
    char buffer[32] = " hello world!!";
    // Skipping the leading space leaves the 13 characters of the table's last row, so the hash
    // must be the same.
    EXPECT_EQ(MurmurHash2A(buffer + 1, 13, 0xd00dd00d), 0x694dc13bu);
}

TEST(IDFreeList, ReusesFreedIdentifiersFirst)
{
    IDFreeList list;
    EXPECT_EQ(list.Allocate(), 1);
    EXPECT_EQ(list.Allocate(), 2);
    EXPECT_EQ(list.Allocate(), 3);
    list.Free(2);
    EXPECT_EQ(list.Allocate(), 2);
    EXPECT_EQ(list.Allocate(), 4);
    // Freed identifiers come back last in, first out: 1 and then 3 are freed, so 3 is handed out
    // before 1. A fresh number, 5, is used only once both are gone.
    list.Free(1);
    list.Free(3);
    EXPECT_EQ(list.Allocate(), 3);
    EXPECT_EQ(list.Allocate(), 1);
    EXPECT_EQ(list.Allocate(), 5);
}

TEST(IDFreeList, RefusesIdentifiersNeverHandedOut)
{
    IDFreeList list;
    LogCapture capture;
    list.Free(0);
    list.Free(99);
    EXPECT_NE(capture.Text().find("IDFreeList: identifier 99 was never handed out"), std::string::npos);
    // Had either refused number entered the free list, it would be handed out here instead of 1.
    EXPECT_EQ(list.Allocate(), 1);
    EXPECT_EQ(list.Allocate(), 2);
}

TEST(GUID, TextIsEachWordLeastSignificantDigitFirst)
{
    GUID guid{{0x12345678, 0x0, 0xffffffff, 0xa0b0c0d}};
    // Each word is printed with its hex digits reversed: 0x12345678 gives "87654321", and the last
    // word, 0x0a0b0c0d with its leading zero, gives "d0c0b0a0".
    EXPECT_EQ(GUIDToString(guid), "8765432100000000ffffffffd0c0b0a0");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i)
    {
        GenerateGUID(guid);
        std::string text = GUIDToString(guid);
        EXPECT_EQ(text.size(), 32u);
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 100u);
}
} // namespace
