// The JSON reader's object trees: kinds, document order, and what it refuses.
#include <gtest/gtest.h>

#include <string>

#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Sdk/Scripts/Json.h"
#include "Sdk/Scripts/SdkScriptsImage.h"

namespace
{
using Brenvik::Plugins::ZOLT::Json;
using Brenvik::Plugins::ZOLT::JsonArray;
using Brenvik::Plugins::ZOLT::JsonObject;

// Both tests start here, because strings, boxes and class names all need a running runtime.
// Initialize is guarded since the runtime is shared by every test in the process. Registration
// stays outside the guard: another test may have started the runtime without registering this
// image, and skipping it then would leave the classes unregistered.
void StartJsonRuntime()
{
    if (!ScriptRuntime::IsInitialized())
        ScriptRuntime::Initialize("sdk-tests");
    Brenvik::Plugins::ZOLT::RegisterSdkScriptsImage();
}

// The tree written back with each value's type: {a:Int64 1,b:[String x]}.
std::string Describe(System::Object* value)
{
    if (!value)
        return "null";
    const std::string type = value->GetClass()->FullName();
    if (auto* object = dynamic_cast<JsonObject*>(value))
    {
        std::string text = "{";
        // The text starts as the single opening brace, so a size above 1 means an entry was
        // already written and a comma is due. Entries appear in the order the object yields them,
        // which is what lets the cases check document order.
        for (const JsonObject::Entry& entry : *object)
            text += (text.size() > 1 ? "," : "") + entry.first->ToUTF8() + ":" + Describe(entry.second.Get());
        return text + "}";
    }
    if (auto* array = dynamic_cast<JsonArray*>(value))
    {
        std::string text = "[";
        for (const Ref<System::Object>& element : *array)
            text += (text.size() > 1 ? "," : "") + Describe(element.Get());
        return text + "]";
    }
    if (auto* text = dynamic_cast<System::String*>(value))
        return "String " + text->ToUTF8();
    // Unbox answers a null pointer when the box holds another type, so the tests can run one after
    // another until one fits.
    if (auto* whole = ScriptRuntime::Unbox<int64_t>(value))
        return "Int64 " + std::to_string(*whole);
    // std::to_string prints six decimals, which is why 2.5 is expected as 2.500000.
    if (auto* real = ScriptRuntime::Unbox<double>(value))
        return "Double " + std::to_string(*real);
    if (auto* flag = ScriptRuntime::Unbox<bool>(value))
        return std::string("Boolean ") + (*flag ? "true" : "false");
    return "? " + type;
}

// A JSON null and a refused text both come back as "null" here, so an expectation of "null" alone
// does not tell the two apart.
std::string Read(const std::string& json)
{
    return Describe(Json::Deserialize(System::String::New(std::string_view(json))).Get());
}

struct JsonCase
{
    const char* json;
    const char* tree;
};
} // namespace

TEST(Json, DocumentsBecomeOrderedTreesOfTheRuntimesTypes)
{
    StartJsonRuntime();
    // The number rows mark where Int64 ends. 9223372036854775807 is the largest Int64 and stays
    // whole, while 18446744073709551615 does not fit and becomes a Double, which rounds it to
    // 18446744073709551616. An exponent makes 1e2 a Double although its value is whole, and -0
    // reads as a plain Int64 0.
    const JsonCase cases[] = {
        {R"({"z":1,"a":2.5,"m":true,"n":null,"s":"t\u00e9"})",
         "{z:Int64 1,a:Double 2.500000,m:Boolean true,n:null,s:String t\xc3\xa9}"},
        {R"({"k":1,"k":2,"j":0})", "{k:Int64 2,j:Int64 0}"},  // a repeated key: the last value, the first place
        {R"([1,[{}],"x",-0])", "[Int64 1,[{}],String x,Int64 0]"},
        {"9223372036854775807", "Int64 9223372036854775807"},
        {"-9223372036854775808", "Int64 -9223372036854775808"},
        {"18446744073709551615", "Double 18446744073709551616.000000"},
        {"1e2", "Double 100.000000"},
        {"\"a,b\"", "String a,b"},
        {"  false ", "Boolean false"},
        {"null", "null"},
    };
    for (const JsonCase& c : cases)
        EXPECT_EQ(Read(c.json), c.tree) << c.json;
    EXPECT_EQ(Json::Deserialize(System::String::New(R"({"a":[1]})"))->GetClass()->FullName(),
              "System.Collections.Generic.Dictionary`2<System.String,System.Object>");
    EXPECT_EQ(Json::Deserialize(System::String::New("[1]"))->GetClass()->FullName(),
              "System.Collections.Generic.List`1<System.Object>");
}

TEST(Json, TextThatIsNoDocumentOrNestsTooDeepReadsAsNull)
{
    StartJsonRuntime();
    // Each row breaks one rule: an unfinished object, a missing value, a trailing comma, an
    // unquoted key, single quotes, two documents, a comment, a number name JSON lacks.
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "{a:1}", "'x'", "1 2", "// c\n1", "NaN"})
        EXPECT_EQ(Read(bad), "null") << bad;
    EXPECT_EQ(Json::Deserialize(nullptr).Get(), nullptr);

    // nested(3) gives [[[]]], so the depth is the number of open arrays at the innermost point.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit is inclusive: kMaxDepth levels still read, and one more turns the whole document
    // into null.
    EXPECT_NE(Read(nested(Json::kMaxDepth)), "null");
    EXPECT_EQ(Read(nested(Json::kMaxDepth + 1)), "null");
    EXPECT_EQ(Read(nested(100000)), "null");  // refused, not a stack overflow
}
