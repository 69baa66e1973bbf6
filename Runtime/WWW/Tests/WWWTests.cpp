// The download object over a stand-in connection that records what the
// engine asked for and lets a test play the connection's callbacks.
#include "Runtime/WWW/WWW.h"
#include "Runtime/WWW/iPhoneWWW.h"
#include "Runtime/WWW/WWWConnectionCallbacks.h"
#include "Runtime/WWW/WWWConnectionFunctions.h"
#include "Platform/Application/TimeSinceStartup.h"
#include "Runtime/WebStream/WebStream.h"
#include "Tools/BundleWriter/BundleWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// One request as the engine made it, plus the reply bytes a test has played so far. The engine
// sees it only as an opaque pointer.
struct FakeConnection
{
    void* udata = nullptr;
    std::string method;
    std::string url;
    WWW::Headers headers;
    std::vector<uint8_t> body;
    std::vector<uint8_t> data;
    bool aborted = false;
    // Points at a flag in the test, since the connection itself is gone once it has been released.
    bool* released = nullptr;
};

// Holds plain pointers without owning them: release deletes the connection but leaves its entry
// here, so a test may use back() only while that download is alive.
std::vector<FakeConnection*> gStarted;

void* BeginGet(void* udata, const WWW::Headers& headers, const char* url)
{
    auto* connection = new FakeConnection;
    connection->udata = udata;
    connection->method = "GET";
    connection->url = url;
    connection->headers = headers;
    gStarted.push_back(connection);
    return connection;
}

void* BeginPost(void* udata, const WWW::Headers& headers, const char* url, const void* body, int length)
{
    // BeginGet records the request and adds it to gStarted, so only the method and body are left
    // to set.
    auto* connection = static_cast<FakeConnection*>(BeginGet(udata, headers, url));
    auto* bytes = static_cast<const uint8_t*>(body);
    connection->method = "POST";
    // Copied, so the test can compare the bytes whatever becomes of the caller's buffer.
    connection->body.assign(bytes, bytes + length);
    return connection;
}

FakeConnection& Of(void* connection) { return *static_cast<FakeConnection*>(connection); }

WWWConnectionFunctions FakeFunctions()
{
    WWWConnectionFunctions functions;
    functions.beginGet = &BeginGet;
    functions.beginPost = &BeginPost;
    functions.release = [](void* connection) {
        // The flag has to be set before the delete, as the pointer to it is stored in the
        // connection.
        if (Of(connection).released)
            *Of(connection).released = true;
        delete &Of(connection);
    };
    functions.dataBytes = [](void* connection) -> const uint8_t* {
        // data() of an empty vector need not be null, so "no bytes yet" is turned into null
        // explicitly.
        return Of(connection).data.empty() ? nullptr : Of(connection).data.data();
    };
    functions.dataLength = [](void* connection) { return static_cast<int>(Of(connection).data.size()); };
    // The pointer is good only until the connection is released or its url changes.
    functions.urlString = [](void* connection) { return Of(connection).url.c_str(); };
    functions.requestAbort = [](void* connection) { Of(connection).aborted = true; };
    return functions;
}

// Downloads are reference counted, so a handle gives up its reference instead of deleting the
// object.
struct Releaser
{
    void operator()(WWW* www) const { www->Release(); }
};
using WWWHandle = std::unique_ptr<WWW, Releaser>;

class WWWTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gStarted.clear();
        // The functions must be in place before a test creates a download, because creating it
        // starts the connection.
        SetWWWConnectionFunctions(FakeFunctions());
    }
    // Handles local to a test body are destroyed before TearDown runs, so their connections are
    // still released through the fake functions.
    void TearDown() override { SetWWWConnectionFunctions(WWWConnectionFunctions()); }

    WWWHandle Get(const char* url, const WWW::Headers& headers = {})
    {
        // No body and length 0, which makes the request a GET.
        return WWWHandle(WWW::Create(url, nullptr, 0, headers, false, false, 0, 0));
    }
    // Appends bytes and reports them as the shell does.
    static void Receive(WWW& www, FakeConnection& connection, const std::vector<uint8_t>& chunk, unsigned expected)
    {
        connection.data.insert(connection.data.end(), chunk.begin(), chunk.end());
        // Reports the total received so far, not the size of this chunk: two bytes followed by
        // four are reported as 2 and then 6.
        RuvovWWWOnData(&www, static_cast<int>(connection.data.size()), expected);
    }
};

TEST_F(WWWTest, VersionHeaderOnlyForHttpURLsLongerThanThreeCharacters)
{
    struct Case
    {
        const char* url;
        bool versioned;
    };
    // "http" is the shortest URL that gets the header and "htt" is one character too short; the
    // other schemes fail the prefix test.
    const Case cases[] = {{"http://127.0.0.1/a", true}, {"https://127.0.0.1/a", true}, {"http", true},
                          {"htt", false},               {"file:///tmp/a", false},      {"ftp://host/a", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        // The caller sends its own version header, so the test sees both outcomes: replaced for
        // http URLs and passed on untouched for the rest.
        WWWHandle www = Get(c.url, {{"X-Ruvov-Version", "caller"}, {"Accept", "*/*"}});
        const WWW::Headers& sent = gStarted.back()->headers;
        EXPECT_EQ(sent.at("X-Ruvov-Version"), c.versioned ? "4.6.5f1" : "caller");
        EXPECT_EQ(sent.at("Accept"), "*/*");
    }
}

TEST_F(WWWTest, PostWithABodyPostsAndAnEmptyOneGets)
{
    const char body[] = "a=1";
    // Length 3 leaves out the string's terminating zero.
    WWWHandle post(WWW::Create("http://h/p", body, 3, {}, false, false, 0, 0));
    EXPECT_EQ(gStarted.back()->method, "POST");
    EXPECT_EQ(gStarted.back()->body, (std::vector<uint8_t>{'a', '=', '1'}));
    WWWHandle empty(WWW::Create("http://h/p", body, 0, {}, false, false, 0, 0));
    EXPECT_EQ(gStarted.back()->method, "GET");
    // A length without a body does not make a POST either; both are needed.
    WWWHandle none(WWW::Create("http://h/p", nullptr, 5, {}, false, false, 0, 0));
    EXPECT_EQ(gStarted.back()->method, "GET");
}

TEST_F(WWWTest, ProgressIsUnclampedAndOneOnceDone)
{
    WWWHandle www = Get("http://h/file");
    FakeConnection& connection = *gStarted.back();
    EXPECT_EQ(www->GetProgress(), 0.0f);
    RuvovWWWOnResponse(www.get(), 200, 4, "Content-Length: 4\n");
    EXPECT_EQ(www->GetUploadProgress(), 1.0f);
    Receive(*www, connection, {1, 2}, 4);
    // 2 of 4 bytes.
    EXPECT_EQ(www->GetProgress(), 0.5f);
    Receive(*www, connection, {3, 4, 5, 6}, 4);
    // 6 of 4 bytes: more data than announced takes the value past one, and the download is still
    // not done.
    EXPECT_EQ(www->GetProgress(), 1.5f);
    EXPECT_FALSE(www->IsDone());
    RuvovWWWOnFinished(www.get());
    EXPECT_TRUE(www->IsDone());
    // Finishing replaces the ratio of 1.5 with exactly one.
    EXPECT_EQ(www->GetProgress(), 1.0f);
    EXPECT_EQ(www->GetETA(), 0.0);
    EXPECT_EQ(www->GetError(), nullptr);
    EXPECT_EQ(www->GetDataSize(), 6);
    EXPECT_EQ(www->GetResponseHeaders(), "Content-Length: 4\n");
    EXPECT_EQ(std::string(www->GetUrl()), "http://h/file");
    EXPECT_EQ(www->GetStream(), nullptr);
}

TEST_F(WWWTest, WithoutALengthProgressStaysZeroUntilDone)
{
    WWWHandle www = Get("http://h/file");
    // A length of 0 stands for unknown, and the header text may be null.
    RuvovWWWOnResponse(www.get(), 200, 0, nullptr);
    Receive(*www, *gStarted.back(), {1, 2, 3}, 0);
    // Three bytes have arrived, but there is no total to measure them against.
    EXPECT_EQ(www->GetProgress(), 0.0f);
    EXPECT_EQ(static_cast<iPhoneWWW&>(*www).GetExpectedSize(), 0);
    RuvovWWWOnFinished(www.get());
    EXPECT_EQ(www->GetProgress(), 1.0f);
}

TEST_F(WWWTest, StatusErrorGivesNumberColonTextAndEndsTheDownload)
{
    WWWHandle www = Get("http://h/missing");
    RuvovWWWOnStatusError(www.get(), 304, "not modified");
    EXPECT_TRUE(www->IsDone());
    EXPECT_STREQ(www->GetError(), "304: not modified");
    EXPECT_EQ(www->GetData(), nullptr);
    // The prefix is cut at 8 characters, as its buffer is.
    WWWHandle odd = Get("http://h/odd");
    // "-1234567" fills all eight characters by itself, so the colon and space are lost and the
    // text follows directly.
    RuvovWWWOnStatusError(odd.get(), -1234567, "x");
    EXPECT_STREQ(odd->GetError(), "-1234567x");
}

TEST_F(WWWTest, FailureSetsTheErrorAndDone)
{
    WWWHandle www = Get("http://h/refused");
    RuvovWWWOnFailure(www.get(), "Could not connect to server");
    EXPECT_TRUE(www->IsDone());
    EXPECT_STREQ(www->GetError(), "Could not connect to server");
}

TEST_F(WWWTest, WithoutAShellTheDownloadEndsWithAnError)
{
    // Replaces the functions installed by SetUp with an empty table, and has to do so before the
    // download is created.
    SetWWWConnectionFunctions(WWWConnectionFunctions());
    WWWHandle www = Get("http://h/a");
    EXPECT_TRUE(www->IsDone());
    ASSERT_NE(www->GetError(), nullptr);
    EXPECT_EQ(www->GetDataSize(), 0);
    EXPECT_STREQ(www->GetUrl(), "");
}

TEST_F(WWWTest, CancelAbortsOnlyWhileRunning)
{
    WWWHandle www = Get("http://h/a");
    www->Cancel();
    EXPECT_TRUE(gStarted.back()->aborted);
    WWWHandle done = Get("http://h/b");
    // Finished first, so the Cancel below comes too late to reach the connection. back() is now
    // the second download's connection.
    RuvovWWWOnFinished(done.get());
    done->Cancel();
    EXPECT_FALSE(gStarted.back()->aborted);
}

TEST_F(WWWTest, LastReferenceReleasesTheConnection)
{
    // A plain pointer instead of a handle, because the test counts the references by hand: one
    // from Create, two after Retain, and the connection must outlast the first Release.
    WWW* www = WWW::Create("http://h/a", nullptr, 0, {}, false, false, 0, 0);
    bool released = false;
    gStarted.back()->released = &released;
    www->Retain();
    EXPECT_EQ(www->GetReferenceCount(), 2);
    www->Release();
    EXPECT_FALSE(released);
    www->Release();
    EXPECT_TRUE(released);
}

TEST_F(WWWTest, UploadProgressUntilTheResponse)
{
    WWWHandle www(WWW::Create("http://h/p", "abcd", 4, {}, false, false, 0, 0));
    // One of four body bytes sent gives 0.25.
    RuvovWWWOnBodySent(www.get(), 1, 4);
    EXPECT_EQ(www->GetUploadProgress(), 0.25f);
    // A response ends the upload, whatever was last reported as sent.
    RuvovWWWOnResponse(www.get(), 200, 0, nullptr);
    EXPECT_EQ(www->GetUploadProgress(), 1.0f);
}

TEST(WWWEta, RemainingOverTheRateSoFar)
{
    // A start in the future counts as 0.1 s elapsed.
    double future = GetTimeSinceStartup() + 100.0;
    // 50 bytes in 0.1 s is 500 a second, so the 100 remaining take 0.2 s.
    EXPECT_DOUBLE_EQ(WWW::CalculateEta(50, 150, future), 0.2);
    // More received than expected counts as nothing remaining, not as a negative time.
    EXPECT_DOUBLE_EQ(WWW::CalculateEta(200, 150, future), 0.0);
    // Nothing received means a rate of zero, and the division gives infinity.
    EXPECT_TRUE(std::isinf(WWW::CalculateEta(0, 150, future)));
}

TEST_F(WWWTest, PackedStreamIsFedAsItArrives)
{
    using namespace BundleWriter;
    ContainerOptions options;
    // Uncompressed, the 3000 bytes of content keep the container far longer than the 110 bytes
    // that the first and last chunks take.
    options.compressed = false;
    Bytes container = BuildContainer(options, std::vector<File>{{"CAB-level", Bytes(3000, 7)}});
    WWWHandle www = Get("http://h/level.ruvov3d");
    FakeConnection& connection = *gStarted.back();
    RuvovWWWOnResponse(www.get(), 200, 0, nullptr);
    Receive(*www, connection, Bytes(container.begin(), container.begin() + 10), 0);
    EXPECT_EQ(www->GetStream(), nullptr); // header not complete yet
    // All but the last 100 bytes: enough for the header, so the stream must exist before the
    // download ends.
    Receive(*www, connection, Bytes(container.begin() + 10, container.end() - 100), 0);
    ASSERT_NE(www->GetStream(), nullptr);
    EXPECT_EQ(www->GetWebStream(), www->GetStream());
    EXPECT_FALSE(www->IsCached());
    Receive(*www, connection, Bytes(container.end() - 100, container.end()), 0);
    RuvovWWWOnFinished(www.get());
    // Once there is a stream, IsDone asks it and not the connection, so the stream is finished
    // before the check.
    www->FinishStream();
    EXPECT_TRUE(www->IsDone());
    EXPECT_EQ(www->GetError(), nullptr);
    auto* expectedSize = dynamic_cast<iPhoneWWW*>(www.get());
    ASSERT_NE(expectedSize, nullptr);
    // Neither the response nor the chunks gave a length, yet the full size is known by now.
    EXPECT_EQ(expectedSize->GetExpectedSize(), static_cast<int>(container.size()));
}

TEST_F(WWWTest, DataThatIsNotAPackedStreamMakesNoStream)
{
    WWWHandle www = Get("http://h/page.html");
    // 64 bytes without a zero rule out the signature at the first chunk.
    Receive(*www, *gStarted.back(), std::vector<uint8_t>(64, 'x'), 64);
    RuvovWWWOnFinished(www.get());
    EXPECT_EQ(www->GetStream(), nullptr);
    EXPECT_TRUE(www->IsDone());
    EXPECT_EQ(www->GetKind(), 1);
    EXPECT_EQ(www->GetSecurityPolicy(), 1);
}
} // namespace
