// The script class WWW end to end: its natives over the engine's download and
// the shell's connection, against the loopback test server.
#include "Classes/Ruvov/Testing/InstallWWWConnection.h"
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Classes/Ruvov/Testing/PumpUntil.h"
#include "Classes/Ruvov/WWWConnection.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Network/NetworkBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/RorodOzorirozo.h"
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Network/WWWForm.h"
#include "Runtime/WWW/WWW.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
using DivivUvozev::WWW;
using DivivUvozev::WWWForm;
using System::String;
using Response = LoopbackHTTPServer::Response;

int WWWScriptFakeRange(int min, int) { return min; }

Ref<String> WWWScriptText(const std::string& text) { return String::New(text); }

WWW::Strings WWWScriptStrings(const std::vector<const char*>& items)
{
    WWW::Strings strings = WWW::Strings::New(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        strings[i] = items[i] ? String::New(items[i]) : nullptr;
    return strings;
}

WWW::Bytes WWWScriptBytes(const std::string& text)
{
    return System::Text::ToByteArray({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

std::string WWWScriptString(const WWW::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The message of the script exception the call raises, "" for none.
template <class E, class F>
std::string RaisedMessage(F&& call)
{
    try
    {
        call();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        if (!dynamic_cast<E*>(e.GetException().Get()))
            return std::string("another exception: ") + e.what();
        const Ref<String>& message = e.GetException()->Message();
        return message ? message->ToUTF8() : std::string();
    }
    return "";
}

class WWWScriptTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Each step is done once per runtime: a runtime made anew gets them again.
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        DivivUvozev::RegisterEngineImage();
        // Form boundaries draw from the engine's random generator.
        using Range = int (*)(int, int);
        ScriptRuntime::RegisterInternalCall("DivivUvozev.Random::RandomRangeInt",
                                            reinterpret_cast<ScriptRuntime::AnyFunction>(&WWWScriptFakeRange),
                                            &typeid(Range));
    }

    void SetUp() override
    {
        InstallWWWConnection();
        SetWWWDelegateClassName("RuvovWWWConnectionDelegate");
        SetWWWRequestProviderClassName("RuvovWWWRequestDefaultProvider");
    }

    static bool Finish(WWW& www) { return PumpUntil([&] { return www.isDone(); }); }

    LoopbackHTTPServer server;
};

TEST_F(WWWScriptTest, GetReadsBodyTextAndErrorAndSendsTheVersionHeader)
{
    Response response;
    response.body = "payload";
    server.Respond(response);
    Ref<WWW> www = WWW::New(WWWScriptText(server.URL("/get?x=1")).Get());
    ASSERT_TRUE(Finish(*www));
    EXPECT_EQ(www->error(), nullptr);
    EXPECT_EQ(WWWScriptString(www->bytes()), "payload");
    EXPECT_EQ(www->text()->ToUTF8(), "payload");
    EXPECT_EQ(www->progress(), 1.0f);
    EXPECT_EQ(www->url()->ToUTF8(), server.URL("/get?x=1"));
    ASSERT_EQ(server.Requests().size(), 1u);
    const LoopbackHTTPServer::Request request = server.Requests()[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/get?x=1");
    EXPECT_EQ(request.Header("x-ruvov-version"), "4.6.5f1");
}

TEST_F(WWWScriptTest, FormPostSendsTheFormBodyAndItsContentType)
{
    Ref<WWWForm> form = MakeRef<WWWForm>();
    form->AddField(WWWScriptText("name").Get(), WWWScriptText("a b&c").Get());
    form->AddField(WWWScriptText("n2").Get(), WWWScriptText("\xC3\xA9").Get());
    const std::string body = WWWScriptString(form->data());
    Ref<WWW> www = WWW::New(WWWScriptText(server.URL("/post")).Get(), form.Get());
    ASSERT_TRUE(Finish(*www));
    ASSERT_EQ(server.Requests().size(), 1u);
    const LoopbackHTTPServer::Request request = server.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "name=a+b%26c&n2=%c3%a9");
    EXPECT_EQ(request.body, body);
    EXPECT_EQ(request.Header("content-type"), "application/x-www-form-urlencoded");
}

TEST_F(WWWScriptTest, MultipartFormPostArrivesByteForByte)
{
    Ref<WWWForm> form = MakeRef<WWWForm>();
    form->AddField(WWWScriptText("f").Get(), WWWScriptText("v").Get());
    form->AddBinaryData(WWWScriptText("file").Get(), WWWScriptBytes(std::string("\0\x01\xff", 3)), nullptr);
    const std::string body = WWWScriptString(form->data());
    Ref<WWW> www = WWW::New(WWWScriptText(server.URL("/up")).Get(), form.Get());
    ASSERT_TRUE(Finish(*www));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].body, body);
    EXPECT_EQ(server.Requests()[0].Header("content-type"), form->contentType()->ToUTF8());
}

TEST_F(WWWScriptTest, BodyChoosesBetweenGetAndPost)
{
    struct Case
    {
        bool hasBody;
        std::string body;
        const char* method;
    };
    const Case cases[] = {{false, "", "GET"}, {true, "", "GET"}, {true, "x", "POST"}};
    for (const Case& c : cases)
    {
        LoopbackHTTPServer local;
        WWW::Bytes data = c.hasBody ? WWWScriptBytes(c.body) : WWW::Bytes();
        Ref<WWW> www = WWW::New(WWWScriptText(local.URL("/m")).Get(), data, nullptr);
        ASSERT_TRUE(Finish(*www));
        ASSERT_EQ(local.Requests().size(), 1u);
        EXPECT_EQ(local.Requests()[0].method, c.method) << "body '" << c.body << "' given " << c.hasBody;
        EXPECT_EQ(local.Requests()[0].body, c.body);
    }
}

TEST_F(WWWScriptTest, HeaderPairsLastValueWinsOddElementIgnoredVersionForced)
{
    LogCapture log;
    WWW::Strings headers = WWWScriptStrings({"X-A", "1", "X-A", "2", "X-Ruvov-Version", "mine", "X-Null", nullptr,
                                             "X-Bad", "v\r\nInjected: yes", "X-Odd"});
    Ref<WWW> www = WWW::New(WWWScriptText(server.URL("/h")).Get(), nullptr, headers);
    ASSERT_TRUE(Finish(*www));
    ASSERT_EQ(server.Requests().size(), 1u);
    const LoopbackHTTPServer::Request request = server.Requests()[0];
    EXPECT_EQ(request.Header("x-a"), "2");
    EXPECT_EQ(request.Header("x-ruvov-version"), "4.6.5f1");
    EXPECT_EQ(request.headers.count("x-bad"), 0u);
    EXPECT_EQ(request.headers.count("injected"), 0u);
    EXPECT_EQ(request.headers.count("x-odd"), 0u);
    EXPECT_TRUE(log.CountContaining("X-Bad") > 0);
}

TEST_F(WWWScriptTest, HeaderTablesAreSentAndANullEntryRaisesBeforeAnyRequest)
{
    Ref<DivivUvozev::HeaderDictionary> dictionary = MakeRef<DivivUvozev::HeaderDictionary>();
    dictionary->Add(WWWScriptText("X-From"), WWWScriptText("dictionary"));
    Ref<WWW> fromDictionary = WWW::New(WWWScriptText(server.URL("/d")).Get(), nullptr, dictionary.Get());
    ASSERT_TRUE(Finish(*fromDictionary));
    Ref<System::Collections::Hashtable> table = MakeRef<System::Collections::Hashtable>();
    table->Add(WWWScriptText("X-From"), WWWScriptText("table"));
    Ref<WWW> fromTable = WWW::New(WWWScriptText(server.URL("/t")).Get(), nullptr, table.Get());
    ASSERT_TRUE(Finish(*fromTable));
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[0].Header("x-from"), "dictionary");
    EXPECT_EQ(server.Requests()[1].Header("x-from"), "table");

    table->Add(WWWScriptText("X-Null"), nullptr);
    EXPECT_EQ(RaisedMessage<System::NullReferenceException>(
                  [&] { WWW::New(WWWScriptText(server.URL("/n")).Get(), nullptr, table.Get()); }),
              "Object reference not set to an instance of an object");
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(WWWScriptTest, AudioClipsAreNullWithoutAnAudioModuleAndRaiseOnceDisposed)
{
    Ref<WWW> www = WWW::New(WWWScriptText(server.URL("/a")).Get());
    ASSERT_TRUE(Finish(*www));
    EXPECT_EQ(www->GetAudioClip(true).Get(), nullptr);
    EXPECT_EQ(www->GetAudioClip(false, true).Get(), nullptr);
    EXPECT_EQ(www->GetAudioClip(false, false, DivivUvozev::AudioType::WAV).Get(), nullptr);
    www->Dispose();
    EXPECT_EQ(RaisedMessage<System::NullReferenceException>([&] { www->GetAudioClip(true); }),
              "WWW class has already been disposed.");
}

TEST_F(WWWScriptTest, TextFollowsTheCharsetAndFallsBackToUTF8)
{
    struct Case
    {
        const char* contentType;
        std::string body;
        std::string text;
        const char* logged; // null: nothing logged
    };
    const Case cases[] = {
        {"text/plain; charset=iso-8859-1", "\xE9", "\xC3\xA9", nullptr},
        {"text/plain; CHARSET =  \"'ISO-8859-1'\"", "\xE9", "\xC3\xA9", nullptr},
        {"text/plain; xcharsetx=iso-8859-1;x=y", "\xE9", "\xC3\xA9", nullptr},
        // Quotes are trimmed before the cut at ';', so this one keeps a quote.
        {"text/plain; charset=\"iso-8859-1\"; x=y", "ok", "ok", "Unsupported encoding: 'iso-8859-1\"'"},
        {"text/plain", "\xC3\xA9", "\xC3\xA9", nullptr},
        {"text/plain; charset", "\xC3\xA9", "\xC3\xA9", nullptr},
        {"text/plain; charset=bogus-set", "ok", "ok", "Unsupported encoding: 'bogus-set'"},
        {"text/plain; charset=", "ok", "ok", "Unsupported encoding: ''"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        Response response;
        response.headers = {{"Content-Type", c.contentType}};
        response.body = c.body;
        server.Respond(response);
        Ref<WWW> www = WWW::New(WWWScriptText(server.URL("/t")).Get());
        ASSERT_TRUE(Finish(*www));
        EXPECT_EQ(www->text()->ToUTF8(), c.text) << c.contentType;
        if (c.logged)
            EXPECT_TRUE(log.CountContaining(c.logged) > 0) << c.contentType;
        else
            EXPECT_FALSE(log.CountContaining("Unsupported encoding") > 0) << c.contentType;
    }
}

TEST_F(WWWScriptTest, ResponseHeadersAreParsedAfterDone)
{
    Response response;
    response.headers = {{"X-A", "b: c"}, {"Set-Cookie", "a"}};
    server.Respond(response);
    Ref<WWW> www = WWW::New(WWWScriptText(server.URL("/r")).Get());
    ASSERT_TRUE(Finish(*www));
    Ref<DivivUvozev::HeaderDictionary> headers = www->responseHeaders();
    EXPECT_EQ((*headers)[WWWScriptText("X-A")]->ToUTF8(), "b: c");
    EXPECT_EQ((*headers)[WWWScriptText("SET-COOKIE")]->ToUTF8(), "a");
}

TEST_F(WWWScriptTest, TheReceivedStatusLineIsFiledUnderStatusAlsoForErrorAnswers)
{
    struct Case
    {
        int status;
        const char* reason;
        const char* line;
    };
    const Case cases[] = {{200, "OK", "HTTP/1.1 200 OK"},
                          {401, "Unauthorized", "HTTP/1.1 401 Unauthorized"},
                          {500, "Internal Server Error", "HTTP/1.1 500 Internal Server Error"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        Response response;
        response.status = c.status;
        response.reason = c.reason;
        response.headers = {{"X-A", "b"}};
        response.body = "answer";
        server.Respond(response);
        Ref<WWW> www = WWW::New(WWWScriptText(server.URL("/s")).Get());
        ASSERT_TRUE(Finish(*www));
        Ref<DivivUvozev::HeaderDictionary> headers = www->responseHeaders();
        Ref<System::String> status;
        ASSERT_TRUE(headers->TryGetValue(WWWScriptText("STATUS"), status));
        EXPECT_EQ(status->ToUTF8(), c.line);
        EXPECT_EQ((*headers)[WWWScriptText("X-A")]->ToUTF8(), "b");
    }
}

// The header text table itself is tested with the parser, in ScriptAPI/Network.

TEST_F(WWWScriptTest, TextAndHeadersRaiseUntilDone)
{
    Response response;
    response.body = std::string(64, 'x');
    response.pauseAfter = 1;
    response.pauseMilliseconds = 400;
    server.Respond(response);
    Ref<WWW> www = WWW::New(WWWScriptText(server.URL("/slow")).Get());
    ASSERT_FALSE(www->isDone());
    EXPECT_EQ(RaisedMessage<DivivUvozev::RorodOzorirozo>([&] { www->text(); }), "WWW is not ready downloading yet");
    EXPECT_EQ(RaisedMessage<DivivUvozev::RorodOzorirozo>([&] { www->responseHeaders(); }),
              "WWW is not finished downloading yet");
    WWW::Bytes bytes = www->bytes();
    EXPECT_FALSE(bytes.IsNull());
    EXPECT_EQ(bytes.Length(), 0u);
    ASSERT_TRUE(Finish(*www));
    EXPECT_EQ(www->bytes().Length(), 64u);
}

TEST_F(WWWScriptTest, DisposeMidDownloadCancelsAndEveryMemberThenRaises)
{
    Response response;
    response.body = std::string(64, 'x');
    response.pauseAfter = 1;
    response.pauseMilliseconds = 300;
    server.Respond(response);
    Ref<WWW> www = WWW::New(WWWScriptText(server.URL("/slow")).Get());
    PumpUntil([&] { return false; }, 0.05);
    www->Dispose();
    EXPECT_EQ(www->m_Ptr, nullptr);
    www->Dispose(); // a second Dispose does nothing
    const std::string disposed = "WWW class has already been disposed.";
    EXPECT_EQ(RaisedMessage<System::NullReferenceException>([&] { www->isDone(); }), disposed);
    EXPECT_EQ(RaisedMessage<System::NullReferenceException>([&] { www->bytes(); }), disposed);
    EXPECT_EQ(RaisedMessage<System::NullReferenceException>([&] { www->error(); }), disposed);
    EXPECT_EQ(RaisedMessage<System::NullReferenceException>([&] { www->url(); }), disposed);
    EXPECT_EQ(RaisedMessage<System::NullReferenceException>([&] { www->progress(); }), disposed);
    PumpUntil([&] { return false; }, 0.4); // the cancelled transfer delivers nothing
    EXPECT_EQ(WWW::EscapeURL(WWWScriptText("a b").Get())->ToUTF8(), "a+b");
}

// The engine request behind a script object, with one more reference for the test.
::WWW* RetainedRequest(WWW& www)
{
    auto* request = static_cast<::WWW*>(static_cast<CoroutineDownload*>(www.m_Ptr));
    request->Retain();
    return request;
}

TEST_F(WWWScriptTest, FinalizersReleaseTheRequestOnceAndOnlyOnTheMainThread)
{
    Ref<WWW> onMain = WWW::New(WWWScriptText(server.URL("/a")).Get());
    Ref<WWW> onOther = WWW::New(WWWScriptText(server.URL("/b")).Get());
    ASSERT_TRUE(Finish(*onMain) && Finish(*onOther));
    ::WWW* mainRequest = RetainedRequest(*onMain);
    ::WWW* otherRequest = RetainedRequest(*onOther);

    onMain.Reset();
    EXPECT_EQ(mainRequest->GetReferenceCount(), 1);
    std::thread([&] { onOther.Reset(); }).join();
    EXPECT_EQ(otherRequest->GetReferenceCount(), 2); // waits for the main thread
    ProcessPendingWWWReleases();
    EXPECT_EQ(otherRequest->GetReferenceCount(), 1);
    ProcessPendingWWWReleases();
    EXPECT_EQ(otherRequest->GetReferenceCount(), 1);

    // Dispose, then the finalizer: one release between them.
    Ref<WWW> disposed = WWW::New(WWWScriptText(server.URL("/c")).Get());
    ::WWW* disposedRequest = RetainedRequest(*disposed);
    disposed->Dispose();
    EXPECT_EQ(disposedRequest->GetReferenceCount(), 1);
    disposed.Reset();
    EXPECT_EQ(disposedRequest->GetReferenceCount(), 1);

    mainRequest->Release();
    otherRequest->Release();
    disposedRequest->Release();
}

TEST_F(WWWScriptTest, InitWWWAgainReleasesTheFirstRequest)
{
    Ref<WWW> www = WWW::New(WWWScriptText(server.URL("/first")).Get());
    ::WWW* first = RetainedRequest(*www);
    www->InitWWW(WWWScriptText(server.URL("/second")).Get(), nullptr, nullptr);
    EXPECT_EQ(first->GetReferenceCount(), 1);
    ASSERT_TRUE(Finish(*www));
    EXPECT_EQ(www->url()->ToUTF8(), server.URL("/second"));
    first->Release();
}

TEST_F(WWWScriptTest, AConnectionThatFailsSetsTheErrorAndKeepsBytesEmpty)
{
    Response response;
    response.body = std::string(100, 'y');
    response.closeAfter = 10;
    server.Respond(response);
    Ref<WWW> www = WWW::New(WWWScriptText(server.URL("/cut")).Get());
    ASSERT_TRUE(Finish(*www));
    ASSERT_NE(www->error(), nullptr);
    EXPECT_FALSE(www->error()->ToUTF8().empty());
    EXPECT_FALSE(www->bytes().IsNull());
}

TEST_F(WWWScriptTest, NullFormRaisesBeforeAnyRequest)
{
    EXPECT_EQ(RaisedMessage<System::NullReferenceException>(
                  [&] { WWW::New(WWWScriptText(server.URL("/n")).Get(), static_cast<WWWForm*>(nullptr)); }),
              RaisedMessage<System::NullReferenceException>([] { ScriptRuntime::ThrowNullReference(); }));
    PumpUntil([&] { return false; }, 0.05);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WWWScriptTest, EscapingNullsAndShortCuts)
{
    EXPECT_EQ(WWW::EscapeURL(nullptr), nullptr);
    EXPECT_EQ(WWW::EscapeURL(WWWScriptText("").Get())->ToUTF8(), "");
    EXPECT_EQ(WWW::EscapeURL(WWWScriptText("x").Get(), nullptr), nullptr);
    EXPECT_EQ(WWW::EscapeURL(WWWScriptText("\xC3\xA9 &").Get())->ToUTF8(), "%c3%a9+%26");
    EXPECT_EQ(WWW::UnEscapeURL(nullptr), nullptr);
    Ref<String> plain = WWWScriptText("plain");
    EXPECT_EQ(WWW::UnEscapeURL(plain.Get()).Get(), plain.Get());
    EXPECT_EQ(WWW::UnEscapeURL(WWWScriptText("%c3%a9+%26").Get())->ToUTF8(), "\xC3\xA9 &");
}
} // namespace
