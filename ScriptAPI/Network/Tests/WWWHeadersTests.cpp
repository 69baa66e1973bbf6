/*
 * Checks response-header parsing, the charset taken from a content type, and the flattening of
 * header tables into one array of alternating keys and values. Small helpers turn script objects
 * and exceptions into standard strings, so whole results can be compared at once. The last test
 * sends saved and hand-written inputs through the same body the fuzzer runs.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Network/Fuzz/HeaderParserFuzzBody.h"
#include "ScriptAPI/Network/WWWHeaders.h"

using DivivUvozev::HeaderDictionary;

namespace
{
class WWWHeadersTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!ScriptRuntime::IsInitialized())
            ScriptRuntime::Initialize("network tests");
    }
};

using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

// Keeps the table's enumeration order, so comparing the pairs also checks where each entry stands.
HeaderPairs Parsed(const std::string& text)
{
    HeaderPairs pairs;
    Ref<HeaderDictionary> table = DivivUvozev::ParseHTTPHeaderString(System::String::New(text).Get());
    for (const HeaderDictionary::Entry& entry : *table)
        pairs.emplace_back(entry.first->ToUTF8(), entry.second->ToUTF8());
    return pairs;
}

// Gives the class name, followed by ": " and the message if there is one, or an empty string when
// nothing was raised.
std::string HeadersRaised(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        const Ref<System::Exception>& x = e.GetException();
        return x->GetClass()->FullName() + (x->Message().Get() ? ": " + x->Message()->ToUTF8() : std::string());
    }
    return "";
}

std::vector<std::string> Flat(const System::ArrayOf<Ref<System::String>>& flat)
{
    std::vector<std::string> items;
    for (const Ref<System::String>& item : flat)
        items.push_back(item->ToUTF8());
    return items;
}
} // namespace

TEST_F(WWWHeadersTest, HeaderTextParsing)
{
    struct Case
    {
        const char* text;
        HeaderPairs table;
    };
    // A line ends at CR, LF or both, and blank lines are skipped. Key and value part at the first
    // ": ", so "X-A: b: c" has the value "b: c", while "Foo:bar" has no such mark and is dropped.
    // An empty key or an empty value is still kept.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\nX-A: b: c",
         {{"STATUS", "HTTP/1.1 200 OK"}, {"CONTENT-TYPE", "text/html; charset=utf-8"}, {"X-A", "b: c"}}},
        {"Server: x", {{"SERVER", "x"}}},
        {"HTTP/1.1 200 OK\rHTTP/1.1 100 Continue", {{"STATUS", "HTTP/1.1 200 OK"}}},
        {"Foo:bar", {}},
        {"Foo: ", {{"FOO", ""}}},
        // The last value wins, in the place of the first.
        {"Set-Cookie: a\r\nX: 1\r\n\r\nset-cookie: b\r\n", {{"SET-COOKIE", "b"}, {"X", "1"}}},
        {"", {}},
        {"\n\r\n: x\r", {{"", "x"}}},
        // Only the first line is a status line; others need ": ".
        {"Date: d\nHTTP/1.0 404", {{"DATE", "d"}}},
        // Values keep their case and blanks; only ASCII letters of keys are upper-cased.
        {"\xc3\xa9t\xc3\xa9: Mixed  Case ", {{"\xc3\xa9T\xc3\xa9", "Mixed  Case "}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parsed(c.text), c.table) << c.text;
    const std::string huge = "X-Big: " + std::string(1u << 20, 'v');
    HeaderPairs big = Parsed(huge);
    // An assertion and not an expectation, because the next line reads big[0].
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0].second.size(), 1u << 20);
    EXPECT_EQ(HeadersRaised([] { DivivUvozev::ParseHTTPHeaderString(nullptr); }),
              "System.ArgumentException: input was null to ParseHTTPHeaderString");
}

TEST_F(WWWHeadersTest, CharsetOfAContentType)
{
    struct Case
    {
        const char* contentType;
        const char* charset;  // null: none
    };
    // For "'latin1'; q=1" the leading quote goes, but the text ends in '1', so nothing is trimmed
    // there and the cut at ';' leaves "latin1'". With "koi8-r;q=1'" the last quote is trimmed and
    // then cut away with the rest. "charset=" gives an empty charset, whereas "charset" without
    // '=' gives none.
    const Case cases[] = {
        {"text/html; charset=utf-8", "utf-8"},
        {"text/html; CharSet = \"ISO-8859-1\" ", "ISO-8859-1"},
        // Quotes are trimmed at the ends of the whole rest, before the cut at ';'.
        {"text/html; charset='latin1'; q=1", "latin1'"},
        {"text/html;charset=koi8-r;q=1'", "koi8-r"},
        {"text/html; charset=", ""},
        {"text/html; charset", nullptr},
        {"text/html", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
    {
        std::optional<std::string> charset = DivivUvozev::CharsetOf(c.contentType);
        // Must stop the test on a mismatch, since the charset is dereferenced below.
        ASSERT_EQ(charset.has_value(), c.charset != nullptr) << c.contentType;
        if (c.charset)
        {
            EXPECT_EQ(*charset, c.charset) << c.contentType;
        }
    }
}

TEST_F(WWWHeadersTest, HeaderTablesFlattenInEnumerationOrder)
{
    Ref<HeaderDictionary> dictionary = MakeRef<HeaderDictionary>();
    // Added out of alphabetical order, so a sorted result would fail the comparison.
    dictionary->Add(System::String::New("B"), System::String::New("2"));
    dictionary->Add(System::String::New("A"), System::String::New("1"));
    EXPECT_EQ(Flat(DivivUvozev::FlattenedHeadersFrom(dictionary.Get())), (std::vector<std::string>{"B", "2", "A", "1"}));
    // The cast picks the overload, which a bare nullptr would leave ambiguous. A null table gives
    // a null array, while an empty table gives a real array of length zero.
    EXPECT_TRUE(DivivUvozev::FlattenedHeadersFrom(static_cast<const HeaderDictionary*>(nullptr)).IsNull());
    auto empty = DivivUvozev::FlattenedHeadersFrom(MakeRef<HeaderDictionary>().Get());
    EXPECT_FALSE(empty.IsNull());
    EXPECT_EQ(empty.Length(), 0u);

    Ref<System::Collections::Hashtable> table = MakeRef<System::Collections::Hashtable>();
    table->Add(System::String::New("Content-Type"), System::String::New("text/plain"));
    table->Add(ScriptRuntime::Box(7), ScriptRuntime::Box(1.5f));  // keys and values as their text
    EXPECT_EQ(Flat(DivivUvozev::FlattenedHeadersFrom(table.Get())),
              (std::vector<std::string>{"Content-Type", "text/plain", "7", "1.5"}));
    EXPECT_TRUE(DivivUvozev::FlattenedHeadersFrom(static_cast<System::Collections::Hashtable*>(nullptr)).IsNull());

    // A null value raises the null-reference error.
    table->Add(System::String::New("X"), nullptr);
    // rfind with position 0 matches only at the start, so the result is 0 exactly when the text
    // begins with this class name, whatever message follows.
    EXPECT_EQ(HeadersRaised([&] { DivivUvozev::FlattenedHeadersFrom(table.Get()); })
                  .rfind("System.NullReferenceException", 0),
              0u);
    // Replaces the value of the existing key, so that a typed dictionary is checked for a null
    // value as the hashtable was.
    dictionary->Set(System::String::New("A"), nullptr);
    EXPECT_EQ(HeadersRaised([&] { DivivUvozev::FlattenedHeadersFrom(dictionary.Get()); })
                  .rfind("System.NullReferenceException", 0),
              0u);
}

// FuzzHeaderParser calls abort when a rule is broken, so a bad input ends the whole test program
// and does not merely fail this test.
TEST_F(WWWHeadersTest, SavedAndHandMadeFuzzInputsRunCleanly)
{
    const std::filesystem::path folder = FUZZ_CRASHES_DIR;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& item : std::filesystem::directory_iterator(folder))
    {
        // Skips subfolders and dot files, which are not fuzz inputs.
        if (!item.is_regular_file() || item.path().filename().string()[0] == '.')
            continue;
        std::ifstream in(item.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<uint8_t> input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(item.path().string());
        FuzzHeaderParser(input.data(), input.size());
    }
    // Covers empty text, line ends alone, a zero byte inside a line (hence the length 9), bytes
    // that are not valid UTF-8, a long run of colons without the ": " mark, and a charset made
    // only of quotes.
    for (const std::string& text : {std::string(), std::string("\r\r\n\n"), std::string("HTTP"),
                                    std::string("a: b\0c: d", 9), std::string("\xff\xfe: \xc3\n"),
                                    std::string(100000, ':'), std::string("Content-Type: x; charset=\"\"\"")})
        FuzzHeaderParser(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
