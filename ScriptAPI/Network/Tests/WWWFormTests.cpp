/*
 * Checks the bodies, content types and boundaries that WWWForm produces, mostly by comparing raw
 * bytes. A counter-driven generator is registered as the script random call, so boundaries can be
 * predicted; SetUp rewinds it before each test. Forms holding only text fields are expected as
 * URL-encoded bodies, and adding binary data turns the whole body into multipart.
 */
#include <gtest/gtest.h>
#include <string>
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Network/NetworkClasses.h"
#include "ScriptAPI/Network/WWWForm.h"

using DivivUvozev::WWWForm;
using System::Text::Encoding;

namespace
{
// A scripted generator: draws walk through the range from a settable start.
int g_FormNextDraw = 0;

int FormFakeRange(int min, int max)
{
    // The upper bound is excluded and draws wrap around: with a range of 62 values, draw 61 gives
    // the last one and draw 62 the first again.
    int n = min + g_FormNextDraw % (max - min);
    ++g_FormNextDraw;
    return n;
}

class FormTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!ScriptRuntime::IsInitialized())
            ScriptRuntime::Initialize("network tests");
        // Kept apart from the runtime check, because another suite may have started the runtime
        // without registering these. The static makes registration happen once even if the suite
        // is set up again.
        static bool registered = [] {
            DivivUvozev::RegisterNetworkClasses(ScriptRuntime::CreateImage("NetworkFormTests.dll"));
            using Range = int (*)(int, int);
            ScriptRuntime::RegisterInternalCall("DivivUvozev.Random::RandomRangeInt",
                                                reinterpret_cast<ScriptRuntime::AnyFunction>(&FormFakeRange),
                                                &typeid(Range));
            return true;
        }();
        (void)registered;
    }
    // Tests that reset or advance the counter do not affect the boundaries of the next one.
    void SetUp() override { g_FormNextDraw = 0; }

    static Ref<System::String> S(const char* text) { return System::String::New(text); }
    static std::string Text(const System::ArrayOf<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
    // Takes a view with a length, so contents may hold zero bytes.
    static System::ArrayOf<uint8_t> Raw(std::string_view bytes)
    {
        auto a = System::ArrayOf<uint8_t>::New(bytes.size());
        std::copy(bytes.begin(), bytes.end(), a.begin());
        return a;
    }
};

// Returns the text of a script exception, or "nothing" when none is raised, which then fails the
// callers' search for an exception name. Other exception types pass through to the test framework.
std::string FormRaised(auto&& f)
{
    try
    {
        f();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        return e.what();
    }
    return "nothing";
}
} // namespace

TEST_F(FormTest, BoundaryMapsEveryDrawToDigitsAndLetters)
{
    // Draws 48, 49, ... 87: digits, then letters; 62 draws cover the alphabet.
    Ref<WWWForm> form = MakeRef<WWWForm>();
    // A boundary takes 40 draws: ten digits, 26 capitals and the first four small letters.
    EXPECT_EQ(Text(form->boundary()), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcd");
    // Starting at 22 skips the ten digits and A to L, so the 40 draws run from M to the last
    // letter, z.
    g_FormNextDraw = 22;
    Ref<WWWForm> tail = MakeRef<WWWForm>();
    EXPECT_EQ(Text(tail->boundary()), "MNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

TEST_F(FormTest, SameGeneratorStateGivesSameBoundary)
{
    Ref<WWWForm> a = MakeRef<WWWForm>();
    Ref<WWWForm> b = MakeRef<WWWForm>();
    // The second form goes on where the first stopped, at draw 40, so their boundaries differ
    // until the counter is rewound.
    EXPECT_NE(Text(a->boundary()), Text(b->boundary()));
    g_FormNextDraw = 0;
    Ref<WWWForm> c = MakeRef<WWWForm>();
    EXPECT_EQ(Text(a->boundary()), Text(c->boundary()));
}

TEST_F(FormTest, UrlEncodedBodies)
{
    struct Case { std::vector<std::pair<const char*, const char*>> fields; std::string body; };
    // A blank becomes '+', other escapes use lower-case hex, and '~' stays as it is. Repeated
    // names are all kept, in the order added, and an empty value still writes its '='.
    const Case cases[] = {
        {{}, ""},
        {{{"a", "1"}}, "a=1"},
        {{{"n a", "x&y"}}, "n+a=x%26y"},
        {{{"k", "v w"}}, "k=v+w"},
        {{{"k", "a/b~c"}}, "k=a%2fb~c"},
        {{{"k", "\xC3\xA9"}}, "k=%c3%a9"},
        {{{"a", "1"}, {"a", "2"}, {"t\tab", ""}}, "a=1&a=2&t%09ab="},
    };
    for (const Case& c : cases)
    {
        Ref<WWWForm> form = MakeRef<WWWForm>();
        for (auto& [name, value] : c.fields)
            form->AddField(S(name).Get(), S(value).Get());
        EXPECT_EQ(Text(form->data()), c.body);
        EXPECT_EQ(form->contentType()->ToUTF8(), "application/x-www-form-urlencoded");
    }
}

TEST_F(FormTest, FieldInAnotherEncodingTravelsInIt)
{
    // AddField receives a plain pointer, so this shared pointer has to stay alive while the form
    // is in use.
    auto latin1 = Encoding::GetEncoding("ISO-8859-1");
    Ref<WWWForm> form = MakeRef<WWWForm>();
    form->AddField(S("k").Get(), S("\xC3\xA9").Get(), latin1.get());
    EXPECT_EQ(Text(form->data()), "k=%e9");
    // The file turns the earlier field into a part of its own: the value that was "%e9" is now the
    // raw byte E9, and its header names the charset.
    form->AddBinaryData(S("f").Get(), Raw("z"), S("z.txt").Get());
    EXPECT_NE(Text(form->data()).find("Content-Type: text/plain; charset=\"iso-8859-1\"\r\n"), std::string::npos);
    EXPECT_NE(Text(form->data()).find("\r\n\r\n\xE9\r\n--"), std::string::npos);
}

TEST_F(FormTest, MultipartBodyByteForByte)
{
    Ref<WWWForm> form = MakeRef<WWWForm>();
    const std::string b = Text(form->boundary());
    form->AddField(S("a").Get(), S("1").Get());
    // The length of 1 matters: from a bare literal the zero byte would be read as the end of an
    // empty string.
    form->AddBinaryData(S("f").Get(), Raw(std::string_view("\0", 1)), S("x.bin").Get(), S("application/octet-stream").Get());
    // The body starts with a line break before the first boundary, and the last boundary is closed
    // by two more hyphens. The file part carries the given type without a charset.
    const std::string expected = std::string("\r\n--") + b + "\r\n"
        "Content-Type: text/plain; charset=\"utf-8\"\r\n"
        "Content-disposition: form-data; name=\"a\"\r\n"
        "\r\n"
        "1"
        "\r\n--" + b + "\r\n"
        "Content-Type: application/octet-stream\r\n"
        "Content-disposition: form-data; name=\"f\"; filename=\"x.bin\"\r\n"
        "\r\n" + std::string(1, '\0') +
        "\r\n--" + b + "--\r\n";
    EXPECT_EQ(Text(form->data()), expected);
    EXPECT_EQ(Text(form->data()), expected);  // reading twice gives equal bytes
    EXPECT_EQ(form->contentType()->ToUTF8(), "multipart/form-data; boundary=\"" + b + "\"");
}

TEST_F(FormTest, MultipartNamesBecomeEncodedWordsWhenNotPlain)
{
    struct Case { const char* name; std::string written; };
    // Names with non-ASCII or control characters, or with "=?", which opens an encoded word, are
    // written in Q form with upper-case hex. A lone '=' or a blank does not trigger this, so "a=b"
    // stays plain. Encoding the line feed keeps the header on one line.
    const Case cases[] = {
        {"plain name", "plain name"},
        {"caf\xC3\xA9", "=?utf-8?Q?caf=C3=A9?="},
        {"a=?b", "=?utf-8?Q?a=3D=3Fb?="},
        {"t\tb", "=?utf-8?Q?t=09b?="},
        {"l\nf", "=?utf-8?Q?l=0Af?="},
        {"a=b", "a=b"},
    };
    for (const Case& c : cases)
    {
        Ref<WWWForm> form = MakeRef<WWWForm>();
        form->AddBinaryData(S(c.name).Get(), Raw("x"), S(c.name).Get(), S("t/t").Get());
        const std::string expected = "name=\"" + c.written + "\"; filename=\"" + c.written + "\"\r\n";
        EXPECT_NE(Text(form->data()).find(expected), std::string::npos) << c.name;
    }
}

TEST_F(FormTest, BinaryDataDefaultsByPngSignature)
{
    // Eight signature bytes and one more; the length is given because the last byte is zero.
    const std::string png("\x89PNG\r\n\x1A\n\x00", 9);
    struct Case { std::string contents; const char* fileName; std::string disposition, type; };
    // With no type given, the contents decide: the signature alone, eight bytes, is not enough for
    // image/png, while nine bytes are. A null file name is made from the field name plus an
    // extension, but an empty one is kept as given.
    const Case cases[] = {
        {png, nullptr, "name=\"pic\"; filename=\"pic.png\"", "image/png"},
        {png.substr(0, 8), nullptr, "name=\"pic\"; filename=\"pic.dat\"", "application/octet-stream"},
        {"blob", nullptr, "name=\"pic\"; filename=\"pic.dat\"", "application/octet-stream"},
        {"blob", "", "name=\"pic\"; filename=\"\"", "application/octet-stream"},
    };
    for (const Case& c : cases)
    {
        Ref<WWWForm> form = MakeRef<WWWForm>();
        Ref<System::String> file = c.fileName ? S(c.fileName) : nullptr;
        form->AddBinaryData(S("pic").Get(), Raw(c.contents), file.Get());
        const std::string body = Text(form->data());
        EXPECT_NE(body.find("Content-Type: " + c.type + "\r\n" "Content-disposition: form-data; " + c.disposition + "\r\n\r\n" + c.contents), std::string::npos) << body;
    }
}

TEST_F(FormTest, TextFieldsAroundAFileBecomeUnescapedParts)
{
    Ref<WWWForm> form = MakeRef<WWWForm>();
    form->AddField(S("before").Get(), S("a b&c").Get());
    form->AddBinaryData(S("f").Get(), Raw("x"), S("f.dat").Get());
    form->AddField(S("after").Get(), S("d=e").Get());
    const std::string body = Text(form->data());
    // The '&' and the blanks appear as typed, because parts are delimited by the boundary and need
    // no escaping.
    EXPECT_NE(body.find("name=\"before\"\r\n\r\na b&c\r\n--"), std::string::npos);
    EXPECT_NE(body.find("name=\"after\"\r\n\r\nd=e\r\n--"), std::string::npos);
}

TEST_F(FormTest, FailedAddsRecordNothing)
{
    Ref<WWWForm> form = MakeRef<WWWForm>();
    // Three different nulls: the encoding, the value and the contents array. Only the value raises
    // the argument error; the other two raise the null-reference error.
    EXPECT_NE(FormRaised([&] { form->AddField(S("k").Get(), S("v").Get(), nullptr); }).find("System.NullReferenceException"), std::string::npos);
    EXPECT_NE(FormRaised([&] { form->AddField(S("k").Get(), nullptr); }).find("System.ArgumentNullException"), std::string::npos);
    EXPECT_NE(FormRaised([&] { form->AddBinaryData(S("k").Get(), System::ArrayOf<uint8_t>(), nullptr); }).find("System.NullReferenceException"), std::string::npos);
    form->AddField(S("k").Get(), S("v").Get());
    // The body is read as multipart, so the failed AddBinaryData has already switched the form
    // over although it added no part.
    EXPECT_NE(Text(form->data()).find("name=\"k\"\r\n\r\nv\r\n--"), std::string::npos);
    // Searches again from one past the first match; finding nothing shows that "k" was recorded
    // once, by the add that succeeded.
    EXPECT_EQ(Text(form->data()).find("name=\"k\"", Text(form->data()).find("name=\"k\"") + 1), std::string::npos);
}

TEST_F(FormTest, NullFieldNameRaisesWhenTheBodyIsRead)
{
    Ref<WWWForm> form = MakeRef<WWWForm>();
    // Adding a null name is accepted; the error appears only when data() has to encode it.
    form->AddField(nullptr, S("v").Get());
    EXPECT_NE(FormRaised([&] { form->data(); }).find("System.ArgumentNullException"), std::string::npos);
}

TEST_F(FormTest, StoredContentsAreNotCopied)
{
    Ref<WWWForm> form = MakeRef<WWWForm>();
    System::ArrayOf<uint8_t> contents = Raw("a");
    form->AddBinaryData(S("f").Get(), contents, S("f").Get(), S("t").Get());
    // Changed after the add, yet the body shows 'Z': the form shares the caller's array, so
    // callers must not reuse it before the body is read.
    contents[0] = 'Z';
    EXPECT_NE(Text(form->data()).find("\r\n\r\nZ\r\n--"), std::string::npos);
}
