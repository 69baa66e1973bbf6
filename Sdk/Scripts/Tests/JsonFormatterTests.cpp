// The JSON re-indenter: depth, quotes of either kind, escaped quotes.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/Runtime.h"
#include "Sdk/Scripts/JsonFormatter.h"
#include "Sdk/Scripts/SdkScriptsImage.h"

namespace
{
using Brenvik::Plugins::ZOLT::JsonFormatter;

std::string Pretty(const std::string& json)
{
    if (!ScriptRuntime::IsInitialized())
        ScriptRuntime::Initialize("sdk-tests");
    return JsonFormatter::PrettyPrint(System::String::New(std::string_view(json)))->ToUTF8();
}

struct PrettyCase
{
    const char* input;
    const char* output;
};

TEST(JsonFormatterTest, PrettyPrintIndentsByDepthAndKeepsQuotedTextAsItIs)
{
    const PrettyCase cases[] = {
        {"{\"a\": [1, 2], \"b\":\"x:y\"}",
         "{\n    \"a\" : [\n        1,\n        2\n    ],\n    \"b\" : \"x:y\"\n}"},
        // An escaped quote keeps the run open; the blank inside stays.
        {"{\"k\":\"say \\\"{ hi }\\\"\"}", "{\n    \"k\" : \"say \\\"{ hi }\\\"\"\n}"},
        // An escaped backslash before the quote does close it.
        {"[\"a\\\\\",1]", "[\n    \"a\\\\\",\n    1\n]"},
        // Any quote character closes an open run, whichever opened it.
        {"['a\" , b]", "[\n    'a\",\n    b\n]"},
        {"", ""},
    };
    for (const PrettyCase& c : cases)
        EXPECT_EQ(Pretty(c.input), c.output) << c.input;
}

TEST(JsonFormatterTest, IsEscapedCountsTheBackslashesRightBeforeTheIndex)
{
    if (!ScriptRuntime::IsInitialized())
        ScriptRuntime::Initialize("sdk-tests");
    Ref<System::String> text = System::String::New(std::string_view("a\\\"b\\\\\"c\""));
    EXPECT_FALSE(JsonFormatter::IsEscaped(text, 0));
    EXPECT_TRUE(JsonFormatter::IsEscaped(text, 2));
    EXPECT_FALSE(JsonFormatter::IsEscaped(text, 6));
    EXPECT_EQ(JsonFormatter::Repeat(System::String::New("ab"), 3)->ToUTF8(), "ababab");
}
} // namespace
