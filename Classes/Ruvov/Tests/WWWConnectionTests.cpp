// Downloads end to end: the engine's WWW over the shell's delegate and the
// URL connection, against the loopback test server.
#include "Classes/Ruvov/Testing/InstallWWWConnection.h"
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Classes/Ruvov/Testing/PumpUntil.h"
#include "Classes/Ruvov/WWWConnection.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/WWW/WWW.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace
{
struct Releaser
{
    void operator()(WWW* www) const { www->Release(); }
};
using WWWHandle = std::unique_ptr<WWW, Releaser>;

using Response = LoopbackHTTPServer::Response;

// A loopback port that nothing listens on.
int ClosedPort()
{
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    close(listener);
    return ntohs(address.sin_port);
}

std::string DataOf(WWW& www)
{
    const uint8_t* data = www.GetData();
    return data ? std::string(reinterpret_cast<const char*>(data), www.GetDataSize()) : std::string();
}

class WWWConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallWWWConnection();
        SetWWWDelegateClassName("RuvovWWWConnectionDelegate");
        SetWWWRequestProviderClassName("RuvovWWWRequestDefaultProvider");
    }

    WWWHandle Get(const std::string& url, const WWW::Headers& headers = {})
    {
        return WWWHandle(WWW::Create(url.c_str(), nullptr, 0, headers, false, false, 0, 0));
    }
    static bool Finish(WWW& www) { return PumpUntil([&] { return www.IsDone(); }); }

    LoopbackHTTPServer server;
};

TEST_F(WWWConnectionTest, GetDeliversBodyHeadersAndTheVersionHeader)
{
    Response response;
    response.body = "payload";
    response.headers = {{"X-Test", "yes"}};
    server.Respond(response);
    WWWHandle www = Get(server.URL("/data?x=1"), {{"Accept", "text/plain"}});
    ASSERT_TRUE(Finish(*www));
    EXPECT_EQ(www->GetError(), nullptr);
    EXPECT_EQ(DataOf(*www), "payload");
    EXPECT_EQ(www->GetProgress(), 1.0f);
    EXPECT_NE(www->GetResponseHeaders().find("X-Test: yes\n"), std::string::npos);
    EXPECT_NE(www->GetResponseHeaders().find("Content-Length: 7\n"), std::string::npos);
    EXPECT_EQ(std::string(www->GetUrl()), server.URL("/data?x=1"));
    std::vector<LoopbackHTTPServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/data?x=1");
    EXPECT_EQ(requests[0].Header("x-ruvov-version"), "4.6.5f1");
    EXPECT_EQ(requests[0].Header("accept"), "text/plain");
}

TEST_F(WWWConnectionTest, PostSendsTheBodyAndAnEmptyPostIsAGet)
{
    const std::string body = "a=1&b=2";
    WWWHandle post(WWW::Create(server.URL("/form").c_str(), body.data(), int(body.size()),
                               {{"Content-Type", "application/x-www-form-urlencoded"}}, false, false, 0, 0));
    ASSERT_TRUE(Finish(*post));
    WWWHandle empty(WWW::Create(server.URL("/form").c_str(), body.data(), 0, {}, false, false, 0, 0));
    ASSERT_TRUE(Finish(*empty));
    std::vector<LoopbackHTTPServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[0].Header("content-length"), "7");
    EXPECT_EQ(requests[0].Header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(post->GetUploadProgress(), 1.0f);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].body, "");
}

TEST_F(WWWConnectionTest, ErrorStatusesGiveNumberAndTextAndNoData)
{
    struct Case
    {
        int status;
        const char* reason;
        const char* error;
    };
    const Case cases[] = {{304, "Not Modified", "304: not modified"},
                          {500, "Internal Server Error", "500: internal server error"},
                          {404, "Not Found", "404: not found"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        Response response;
        response.status = c.status;
        response.reason = c.reason;
        response.body = c.status == 304 ? "" : "an error page";
        server.Respond(response);
        WWWHandle www = Get(server.URL("/x"));
        ASSERT_TRUE(Finish(*www));
        ASSERT_NE(www->GetError(), nullptr);
        EXPECT_STREQ(www->GetError(), c.error);
        EXPECT_EQ(www->GetDataSize(), 0);
        EXPECT_EQ(www->GetData(), nullptr);
    }
}

TEST_F(WWWConnectionTest, RedirectsAreFollowedAndOnlyTheLastAnswerIsReported)
{
    server.SetHandler([](const LoopbackHTTPServer::Request& request) {
        Response response;
        if (request.target == "/old")
        {
            response.status = 302;
            response.reason = "Found";
            response.headers = {{"Location", "/new"}};
        }
        else
            response.body = "moved here";
        return response;
    });
    WWWHandle www = Get(server.URL("/old"));
    ASSERT_TRUE(Finish(*www));
    EXPECT_EQ(www->GetError(), nullptr);
    EXPECT_EQ(DataOf(*www), "moved here");
    EXPECT_EQ(www->GetResponseHeaders().find("Location"), std::string::npos);
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[1].target, "/new");
}

TEST_F(WWWConnectionTest, RefusedConnectionAndBadURLEndWithAnError)
{
    WWWHandle refused = Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x");
    ASSERT_TRUE(Finish(*refused));
    ASSERT_NE(refused->GetError(), nullptr);
    EXPECT_EQ(std::string(refused->GetError()).rfind("Could not connect to the server.", 0), 0u);

    for (const char* bad : {"not a url", "", "http://[::1"})
    {
        SCOPED_TRACE(bad);
        WWWHandle www = Get(bad);
        ASSERT_TRUE(Finish(*www));
        ASSERT_NE(www->GetError(), nullptr);
        EXPECT_STREQ(www->GetError(), "unsupported URL");
        EXPECT_STREQ(www->GetUrl(), "");
    }
}

// Names in the reserved ".invalid" domain never resolve: the download fails
// at the first delivery, with the resolver's own words, and never reaches it.
TEST_F(WWWConnectionTest, ReservedInvalidHostsFailAtTheFirstDelivery)
{
    struct Case
    {
        const char* url;
        const char* host;
    };
    for (const Case& c : {Case{"http://config.classroom.invalid/a/config.json.txt", "config.classroom.invalid"},
                          Case{"https://store.classroom.invalid/x", "store.classroom.invalid"},
                          Case{"http://user:pw@Game.Example.INVALID.:8080/?q", "Game.Example.INVALID."},
                          Case{"http://invalid/", "invalid"}})
    {
        SCOPED_TRACE(c.url);
        WWWHandle www = Get(c.url);
        PumpURLConnections();
        ASSERT_TRUE(www->IsDone());
        ASSERT_NE(www->GetError(), nullptr);
        EXPECT_EQ(std::string(www->GetError()),
                  std::string("A server with the specified hostname could not be found. (Could not resolve host: ") +
                      c.host + ")");
    }
    // A name that only contains the word is looked up as any other.
    WWWHandle other = Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/invalid");
    ASSERT_TRUE(Finish(*other));
    EXPECT_EQ(std::string(other->GetError()).rfind("Could not connect to the server.", 0), 0u);
}

TEST_F(WWWConnectionTest, BodyCutOffMidwayIsAnError)
{
    Response response;
    response.body = std::string(100000, 'z');
    response.closeAfter = 30000;
    server.Respond(response);
    WWWHandle www = Get(server.URL("/cut"));
    ASSERT_TRUE(Finish(*www));
    ASSERT_NE(www->GetError(), nullptr);
    EXPECT_EQ(std::string(www->GetError()).rfind("The network connection was lost.", 0), 0u);
    EXPECT_LE(www->GetDataSize(), 30000);
}

TEST_F(WWWConnectionTest, WithoutALengthTheBodyRunsToTheClose)
{
    Response response;
    response.body = std::string(50000, 'q');
    response.omitLength = true;
    server.Respond(response);
    WWWHandle www = Get(server.URL("/open"));
    float progressWhileRunning = -1.0f;
    ASSERT_TRUE(PumpUntil([&] {
        if (!www->IsDone() && www->GetDataSize() > 0)
            progressWhileRunning = www->GetProgress();
        return www->IsDone();
    }));
    EXPECT_EQ(www->GetError(), nullptr);
    EXPECT_EQ(www->GetDataSize(), 50000);
    EXPECT_EQ(www->GetProgress(), 1.0f);
    if (progressWhileRunning >= 0.0f)
    {
        EXPECT_EQ(progressWhileRunning, 0.0f);
    }
}

TEST_F(WWWConnectionTest, CredentialsLeaveTheURLWithTheQueryAndAreOfferedOnce)
{
    server.DemandBasicAuthentication("ann", "s3cret");
    int port = server.Port();
    std::string url = "http://ann:s3cret@127.0.0.1:" + std::to_string(port) + "/private/file?token=1#part";
    WWWHandle www = Get(url);
    ASSERT_TRUE(Finish(*www));
    EXPECT_EQ(www->GetError(), nullptr);
    EXPECT_EQ(DataOf(*www), "hello");
    EXPECT_EQ(std::string(www->GetUrl()), "http://127.0.0.1:" + std::to_string(port) + "/private/file#part");
    std::vector<LoopbackHTTPServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/private/file");
    EXPECT_EQ(requests[0].Header("authorization"), "");
    EXPECT_EQ(requests[1].target, "/private/file");
    EXPECT_EQ(requests[1].Header("authorization"), BasicAuthorization("ann", "s3cret"));
}

TEST_F(WWWConnectionTest, WrongOrMissingCredentialsAreNotRetried)
{
    server.DemandBasicAuthentication("ann", "s3cret");
    const std::string port = std::to_string(server.Port());
    WWWHandle wrong = Get("http://ann:guess@127.0.0.1:" + port + "/private");
    ASSERT_TRUE(Finish(*wrong));
    ASSERT_NE(wrong->GetError(), nullptr);
    EXPECT_EQ(server.Requests().size(), 2u);
    WWWHandle none = Get("http://127.0.0.1:" + port + "/private");
    ASSERT_TRUE(Finish(*none));
    ASSERT_NE(none->GetError(), nullptr);
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(WWWConnectionTest, CancelStopsAtTheNextChunkAndTheDownloadNeverEnds)
{
    Response response;
    response.body = std::string(4 << 20, 'c');
    response.pauseAfter = 100000;
    response.pauseMilliseconds = 200;
    server.Respond(response);
    WWWHandle www = Get(server.URL("/big"));
    ASSERT_TRUE(PumpUntil([&] { return www->GetDataSize() >= 100000; }));
    www->Cancel();
    int atCancel = www->GetDataSize();
    PumpUntil([] { return false; }, 0.6);
    EXPECT_FALSE(www->IsDone());
    EXPECT_EQ(www->GetError(), nullptr);
    EXPECT_GT(www->GetDataSize(), atCancel);       // the next chunk still arrived
    EXPECT_LT(www->GetDataSize(), 4 << 20);
}

TEST_F(WWWConnectionTest, ReleaseDuringATransferStopsEveryCallback)
{
    Response response;
    response.body = std::string(4 << 20, 'r');
    response.pauseAfter = 100000;
    response.pauseMilliseconds = 50;
    server.Respond(response);
    for (int i = 0; i < 3; ++i)
    {
        WWWHandle www = Get(server.URL("/big"));
        ASSERT_TRUE(PumpUntil([&] { return www->GetDataSize() > 0; }));
        www.reset(); // the last reference: freed now, its connection cancelled
        PumpUntil([] { return false; }, 0.1);
    }
    EXPECT_EQ(PumpURLConnections(), 0);
}

TEST_F(WWWConnectionTest, FileURLsAreReadWithoutTheVersionHeader)
{
    char path[] = "/tmp/ruvov-www-XXXXXX";
    int file = mkstemp(path);
    ASSERT_GE(file, 0);
    ASSERT_EQ(write(file, "from disk", 9), 9);
    close(file);
    WWWHandle www = Get(std::string("file://") + path);
    ASSERT_TRUE(Finish(*www));
    EXPECT_EQ(www->GetError(), nullptr);
    EXPECT_EQ(DataOf(*www), "from disk");
    unlink(path);
}

class HeaderAddingProvider : public ShellObject, public RuvovWWWRequestProvider
{
public:
    URLRequest AllocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                         const WWWHeaders& headers) override
    {
        URLRequest request = RuvovWWWRequestDefaultProvider().AllocRequestForHTTPMethod(method, url, headers);
        request.headers["X-Provider"] = "custom";
        return request;
    }
};

TEST_F(WWWConnectionTest, DelegateAndProviderClassesAreChosenByName)
{
    RegisterShellClass({"HeaderAddingProvider", "", {"RuvovWWWRequestProvider"}, [] { return new HeaderAddingProvider; }});
    SetWWWRequestProviderClassName("HeaderAddingProvider");
    InstallWWWConnection();
    WWWHandle www = Get(server.URL("/p"));
    ASSERT_TRUE(Finish(*www));
    EXPECT_EQ(server.Requests().back().Header("x-provider"), "custom");

    RegisterShellClass({"NotAProvider", "", {}, [] { return new HeaderAddingProvider; }});
    SetWWWRequestProviderClassName("NotAProvider");
    InstallWWWConnection();
    try
    {
        Get(server.URL("/p"));
        ADD_FAILURE() << "no assertion";
    }
    catch (const ShellAssertionFailure& failure)
    {
        EXPECT_STREQ(failure.what(), "You MUST implement RuvovWWWRequestProvider protocol");
    }

    RegisterShellClass({"PlainObject", "", {}, [] { return new ShellObject; }});
    for (const char* name : {"PlainObject", "NoSuchClass"})
    {
        SetWWWDelegateClassName(name);
        try
        {
            Get(server.URL("/p"));
            ADD_FAILURE() << "no assertion for " << name;
        }
        catch (const ShellAssertionFailure& failure)
        {
            EXPECT_STREQ(failure.what(), "You MUST subclass RuvovWWWConnectionDelegate");
        }
    }
}

// A delegate that counts its live instances.
class CountedDelegate : public RuvovWWWConnectionDelegate
{
public:
    CountedDelegate() { ++live; }
    ~CountedDelegate() override { --live; }
    static inline int live = 0;
};

TEST_F(WWWConnectionTest, ADelegateWhoseProviderRaisesIsFreed)
{
    RegisterShellClass({"CountedDelegate", "RuvovWWWConnectionDelegate", {}, [] { return new CountedDelegate; }});
    SetWWWDelegateClassName("CountedDelegate");
    SetWWWRequestProviderClassName("NoSuchProvider");
    InstallWWWConnection();
    EXPECT_THROW(Get(server.URL("/p")), ShellAssertionFailure);
    EXPECT_EQ(CountedDelegate::live, 0);

    SetWWWRequestProviderClassName("RuvovWWWRequestDefaultProvider");
    InstallWWWConnection();
    {
        WWWHandle www = Get(server.URL("/p"));
        EXPECT_EQ(CountedDelegate::live, 1);
        ASSERT_TRUE(Finish(*www));
    }
    EXPECT_EQ(CountedDelegate::live, 0) << "released with its download";
}

TEST_F(WWWConnectionTest, PeersAreCheckedUnlessTheSelfSignedDelegateIsChosen)
{
    // The loopback server speaks plain HTTP, so both handshakes fail; what
    // differs is whether the certificate would have been checked.
    const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/tls";
    {
        LogCapture console;
        WWWHandle www = Get(url);
        ASSERT_TRUE(Finish(*www));
        ASSERT_NE(www->GetError(), nullptr);
        EXPECT_EQ(console.CountContaining("without checking its certificate"), 0u);
    }
    SetWWWDelegateClassName("RuvovWWWConnectionSelfSignedCertDelegate");
    LogCapture console;
    WWWHandle www = Get(url);
    ASSERT_TRUE(Finish(*www));
    ASSERT_NE(www->GetError(), nullptr);
    EXPECT_EQ(console.CountContaining("without checking its certificate"), 1u);
}
} // namespace
