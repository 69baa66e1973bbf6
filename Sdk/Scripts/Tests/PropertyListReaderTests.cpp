// The property-list reader's value kinds and what it refuses, by name.
#include <gtest/gtest.h>

#include <string>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Sdk/Scripts/PropertyListReader.h"
#include "Sdk/Scripts/SdkScriptsImage.h"

namespace
{
using Brenvik::Plugins::ZOLT::PropertyListArray;
using Brenvik::Plugins::ZOLT::PropertyListDictionary;
using Brenvik::Plugins::ZOLT::PropertyListReader;

// The head leaves the plist element open, so a body must be followed by the closing tag that Plist
// adds. Bodies in the cases are therefore only the value elements.
const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">";

std::string Plist(const std::string& body) { return kHead + body + "</plist>"; }

// The view passed to Parse points into the temporary made by Plist, which lives until the return
// expression has been evaluated. That is long enough for the parse, but the view must not be
// stored in a variable on a line of its own, where it would outlive its text.
Ref<System::Object> ParsePlist(const std::string& body)
{
    if (!ScriptRuntime::IsInitialized())
        ScriptRuntime::Initialize("sdk-tests");
    Brenvik::Plugins::ZOLT::RegisterSdkScriptsImage();
    return PropertyListReader::Parse(std::string_view(Plist(body)));
}

// The tree written back with each value's type.
std::string DescribePlist(System::Object* value)
{
    if (!value)
        return "null";
    if (auto* dictionary = dynamic_cast<PropertyListDictionary*>(value))
    {
        std::string text = "{";
        // Entries are written in the dictionary's own order and without sorting, so a case also
        // fails when the reader loses the document's order.
        for (const PropertyListDictionary::Entry& entry : *dictionary)
            text += (text.size() > 1 ? "," : "") + entry.first->ToUTF8() + ":" + DescribePlist(entry.second.Get());
        return text + "}";
    }
    if (auto* list = dynamic_cast<PropertyListArray*>(value))
    {
        std::string text = "[";
        for (const Ref<System::Object>& element : *list)
            text += (text.size() > 1 ? "," : "") + DescribePlist(element.Get());
        return text + "]";
    }
    if (auto* text = dynamic_cast<System::String*>(value))
        return "String " + text->ToUTF8();
    // Integers are expected as Int32 here, unlike the Int64 of the JSON reader. A box of another
    // width would fall through to the "?" line and show its class name.
    if (auto* whole = ScriptRuntime::Unbox<int32_t>(value))
        return "Int32 " + std::to_string(*whole);
    if (auto* real = ScriptRuntime::Unbox<double>(value))
        return "Double " + std::to_string(*real);
    if (auto* flag = ScriptRuntime::Unbox<bool>(value))
        return std::string("Boolean ") + (*flag ? "true" : "false");
    // The kind is written out as well, because the date's text alone would look the same for a UTC
    // time and one of no stated kind.
    if (auto* date = ScriptRuntime::Unbox<System::DateTime>(value))
        return "DateTime " + date->ToString()->ToUTF8() + (date->Kind() == System::DateTimeKind::Utc ? " UTC" : "");
    // The array is read as bytes without checking its element type. This holds for the trees in
    // these tests, where data elements are the one source of arrays.
    if (auto* array = dynamic_cast<System::Array*>(value))
    {
        System::ArrayOf<uint8_t> bytes{Ref<System::Array>(array)};
        std::string text = "Bytes";
        for (uint8_t b : bytes)
            text += " " + std::to_string(b);
        return text;
    }
    return "? " + value->GetClass()->FullName();
}

std::string ReadPlist(const std::string& body) { return DescribePlist(ParsePlist(body).Get()); }

// The message of the script exception the body raises, with its class.
std::string Failure(const std::string& body)
{
    // Only script exceptions are turned into text; any other exception leaves this function and
    // fails the test. The parsed tree is dropped, since the refusal cases care about the message
    // alone.
    try
    {
        ParsePlist(body);
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        return e.what();
    }
    return "no failure";
}

struct PlistCase
{
    const char* body;
    const char* tree;
};

TEST(PropertyListReaderTest, EveryValueKindArrivesAsItsRuntimeType)
{
    // The data row decodes by hand: AAH/ stands for the six-bit values 0, 0, 7 and 63, which join
    // to the bytes 0, 1 and 255. The integer row is the lowest Int32, so it checks that the sign
    // is taken into account before the range is judged. In the first row b comes before a and has
    // to stay there.
    const PlistCase cases[] = {
        {"<dict><key>b</key><integer>7</integer><key>a</key><real>0.5</real></dict>", "{b:Int32 7,a:Double 0.500000}"},
        {"<array><string>x &amp; y</string><true/><false/></array>",
         "[String x & y,Boolean true,Boolean false]"},
        {"<integer>-2147483648</integer>", "Int32 -2147483648"},
        {"<date>2001-01-02T03:04:05Z</date>", "DateTime 01/02/2001 03:04:05 UTC"},
        {"<data>AAH/</data>", "Bytes 0 1 255"},
        {"<dict><key>levelNames</key><array><string>level1</string></array><key>level1</key><dict/></dict>",
         "{levelNames:[String level1],level1:{}}"},
        {"<array/>", "[]"},
    };
    for (const PlistCase& c : cases)
        EXPECT_EQ(ReadPlist(c.body), c.tree) << c.body;
}

// A script may keep any inner value after the tree's root is gone: what it
// keeps stays whole through a collection, and once it lets go every
// container the parse made has left the collector.
TEST(PropertyListReaderTest, InnerValuesKeptAfterTheRootAreWholeAndFreedLater)
{
    // Without this first parse, objects made once for the runtime and the classes could be counted
    // as if the tested parse had left them behind.
    ParsePlist("<dict/>");  // the runtime and the reader's classes, made before counting
    ScriptRuntime::CollectCycles();
    // The later counts are compared with this baseline, so the test does not depend on what else
    // is enrolled. It is taken right after a collection, when leftover cycles are gone.
    const std::size_t enrolled = ScriptRuntime::EnrolledObjectCount();
    Ref<System::Object> table;
    Ref<System::Object> list;
    {
        Ref<System::Object> root = ParsePlist(
            "<dict><key>level1</key><dict><key>Tables</key><dict><key>1</key><dict><key>mateType</key>"
            "<string>mate1</string></dict><key>2</key><array><integer>7</integer><dict/></array></dict></dict></dict>");
        // level is a plain pointer that owns nothing. It is valid only while root holds the tree,
        // so it stays inside this block; table and list are owning references and may leave it.
        auto* level = static_cast<PropertyListDictionary*>(
            (*static_cast<PropertyListDictionary*>(root.Get()))[System::String::New("level1")].Get());
        table = (*level)[System::String::New("Tables")];
        list = (*static_cast<PropertyListDictionary*>(table.Get()))[System::String::New("2")];
    }
    // The root and the level1 dictionary have lost their last owner by now. The collection must
    // not take the kept table for garbage just because its former parents are gone.
    ScriptRuntime::CollectCycles();
    EXPECT_EQ(DescribePlist(table.Get()), "{1:{mateType:String mate1},2:[Int32 7,{}]}");
    EXPECT_EQ(DescribePlist(list.Get()), "[Int32 7,{}]");
    // The five are the table, the dictionary under key 1, the empty dictionary inside the list,
    // the list itself and the list's item storage. Strings and boxed numbers add nothing to the
    // count.
    EXPECT_EQ(ScriptRuntime::EnrolledObjectCount(), enrolled + 5) << "the kept table, its two dictionaries, the list and its items";

    // The list was reachable through the table as well as through its own reference. Releasing the
    // table must take away only the first of these.
    table.Reset();
    EXPECT_EQ(DescribePlist(list.Get()), "[Int32 7,{}]");
    // No collection is run before the count that follows, so the containers have to leave the
    // collector as their last reference goes, not at some later sweep.
    list.Reset();
    EXPECT_EQ(ScriptRuntime::EnrolledObjectCount(), enrolled);
}

// Sibling dictionaries repeat their keys in order, and the reader reuses a
// key met at the same depth and place: keys that change, shift, repeat or lie
// deeper or further along than it keeps must still come out as written.
TEST(PropertyListReaderTest, SiblingDictionariesKeepTheirOwnKeys)
{
    // Twenty keys in one dictionary make the run of places long, and the array below repeats it so
    // that the second copy meets keys already seen.
    std::string wide = "<dict>";
    std::string wideTree = "{";
    for (int i = 0; i < 20; ++i)
    {
        wide += "<key>k" + std::to_string(i) + "</key><integer>" + std::to_string(i) + "</integer>";
        wideTree += (i ? ",k" : "k") + std::to_string(i) + ":Int32 " + std::to_string(i);
    }
    wide += "</dict>";
    wideTree += "}";
    std::string deep = "<integer>1</integer>";
    std::string deepTree = "Int32 1";
    // Each round wraps the previous text once more, giving ten levels. The names alternate between
    // d0 and d1, with d1 outermost, so a key remembered for the wrong depth would show up as a
    // wrong name.
    for (int depth = 0; depth < 10; ++depth)
    {
        deep = "<dict><key>d" + std::to_string(depth % 2) + "</key>" + deep + "</dict>";
        deepTree = "{d" + std::to_string(depth % 2) + ":" + deepTree + "}";
    }
    struct
    {
        std::string body;
        std::string tree;
    } const cases[] = {
        {"<array><dict><key>a</key><true/><key>b</key><true/></dict><dict><key>b</key><true/><key>a</key><true/></dict>"
         "<dict><key>ab</key><true/><key></key><true/></dict><dict><key>a</key><true/></dict></array>",
         "[{a:Boolean true,b:Boolean true},{b:Boolean true,a:Boolean true},{ab:Boolean true,:Boolean true},{a:Boolean true}]"},
        {"<dict><key>x</key><integer>1</integer><key>x</key><integer>2</integer></dict>", "{x:Int32 2}"},
        {"<array>" + wide + wide + "</array>", "[" + wideTree + "," + wideTree + "]"},
        {"<array>" + deep + deep + "</array>", "[" + deepTree + "," + deepTree + "]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadPlist(c.body), c.tree) << c.body;
}

TEST(PropertyListReaderTest, RefusalsNameWhatWasWrong)
{
    std::string deep;
    // The loop runs up to and including kMaxDepth, so it opens one array more than allowed. The
    // arrays are never closed, and the expected message shows that the depth is refused before the
    // missing end tags matter.
    for (int i = 0; i <= PropertyListReader::kMaxDepth; ++i)
        deep += "<array>";
    struct Refusal
    {
        std::string body;
        const char* contains;
    };
    // 2147483648 is one above the largest Int32, and the long negative number is far below the
    // smallest, yet both must report an overflow and not a format error. Of the two data rows, one
    // has a character outside the Base64 alphabet and the other has three characters where groups
    // of four are needed.
    const Refusal cases[] = {
        {"<dict><key>a</key><uid>1</uid></dict>", "Unknown property list element <uid>"},
        {"<integer>2147483648</integer>", "OverflowException"},
        {"<integer>-99999999999999999999999</integer>", "OverflowException"},
        {"<integer>12x</integer>", "FormatException"},
        {"<data>A*==</data>", "Property list data is not Base64"},
        {"<data>AAA</data>", "Property list data is not Base64"},
        {deep, "nests deeper than"},
        {"<dict><key>a</key>", "FormatException"},
        {"<string>never closed", "FormatException"},
    };
    // The body is cut to 60 characters in the failure text because the deeply nested one would
    // flood the log. The second call to Failure runs only when the expectation fails.
    for (const Refusal& c : cases)
        EXPECT_NE(Failure(c.body).find(c.contains), std::string::npos) << c.body.substr(0, 60) << " -> " << Failure(c.body);
}

// The element check's scan: a tag's end found after its name or past a
// space, text runs longer than a short search, markup holding '<' and '>',
// and text that stops inside a tag.
TEST(PropertyListReaderTest, ElementCheckScansEveryTagWhereverTextEnds)
{
    const std::string run(40, 'r');
    EXPECT_EQ(ReadPlist("<array><string>" + run + "</string><true/><dict/></array>"),
              "[String " + run + ",Boolean true,{}]");
    // The comment holds an element that would be refused by name, and the CDATA text holds angle
    // brackets. Neither may be taken for a tag, or the first would raise an error and the second
    // would break up the string.
    EXPECT_EQ(ReadPlist("<!-- <uid>1</uid> --><string><![CDATA[a<b>c]]></string>"), "String a<b>c");
    EXPECT_EQ(ReadPlist("<dict ><key>k</key><integer>7</integer></dict >"), "{k:Int32 7}");
    // The string before it is already a complete value, so this shows that elements after the
    // first value are checked too. The message gives the name without the closing slash.
    EXPECT_NE(Failure("<string>" + run + "</string><uidx/>").find("Unknown property list element <uidx>"),
              std::string::npos);
    EXPECT_NE(Failure("<integer>" + std::string(30, '9') + "</integer>").find("OverflowException"), std::string::npos);
    EXPECT_NE(Failure("<>").find("Unknown property list element <>"), std::string::npos);
    EXPECT_NE(Failure("<array><averyveryverylongname/></array>").find("element <averyveryverylongname>"),
              std::string::npos);

    // These texts go straight to Parse: the closing tag added by Plist would supply the very '>'
    // whose absence is being tested. The runtime is already running thanks to the ReadPlist calls
    // above. In the last row the '>' of <a> must not end the comment, which closes only at -->.
    const struct
    {
        const char* text;
        const char* contains;
    } cut[] = {
        {"<plist><dict", "ends inside a tag"},
        {"<plist><", "ends inside a tag"},
        {"<plist></", "ends inside a tag"},
        {"<plist><!-- <a> ", "ends inside a markup declaration"},
    };
    for (const auto& c : cut)
    {
        std::string message = "no failure";
        try
        {
            PropertyListReader::Parse(std::string_view(c.text));
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            message = e.what();
        }
        EXPECT_NE(message.find(c.contains), std::string::npos) << c.text << " -> " << message;
    }
}

TEST(PropertyListReaderTest, TextThatIsNoPropertyListIsRefused)
{
    // ParsePlist is not used here, as its wrapper would turn the text into a property list, so the
    // runtime has to be started by hand before Parse can raise a script exception.
    if (!ScriptRuntime::IsInitialized())
        ScriptRuntime::Initialize("sdk-tests");
    for (const char* text : {"", "not xml at all", "{\"json\": true}"})
        EXPECT_THROW(PropertyListReader::Parse(std::string_view(text)), ScriptRuntime::ScriptException) << text;
}
} // namespace
