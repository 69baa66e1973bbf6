#pragma once
// The URL loading system of this host: a connection loads one request over
// libcurl on a shared transfer thread and reports to its delegate on the
// thread that started it, when that thread pumps (the run loop each turn,
// tests directly). HTTP and HTTPS follow redirects; file URLs are read too.
// After Cancel, or once the connection is destroyed, the delegate hears
// nothing more, and the transfer thread never touches it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct URLRequest
{
    std::string method = "GET";
    std::string url;
    std::map<std::string, std::string> headers;
    std::vector<uint8_t> body;
    // Seconds the whole transfer may take; 0: no limit beyond the stall checks.
    double timeoutInterval = 0;
};

struct URLResponse
{
    bool isHTTP = false;
    int statusCode = 200;
    // The status line as received ("HTTP/1.1 401 Unauthorized"); empty for files.
    std::string statusLine;
    // Header fields by name; repeated fields joined with ", ".
    std::map<std::string, std::string> headers;
    // -1 when the response gives no length.
    int64_t expectedContentLength = -1;
};

struct URLConnectionState;

// One question to the delegate before the request goes on: whether to trust
// the server (HTTPS), or which credential to send (HTTP Basic). Answer once,
// during the callback; an unanswered challenge gets the default handling.
class URLAuthenticationChallenge
{
public:
    enum Method
    {
        kServerTrust,
        kHTTPBasic,
    };
    Method GetMethod() const { return m_Method; }
    // Challenges of this connection answered before this one.
    int GetPreviousFailureCount() const { return m_PreviousFailureCount; }

    // Basic: send these credentials (not kept).
    void UseCredential(const std::string& user, const std::string& password);
    // Server trust: accept the server without checking its certificate.
    void UseServerTrustCredential();
    // Server trust: check the peer; Basic: go on without credentials.
    void PerformDefaultHandling();
    // The connection fails.
    void Cancel();

    URLAuthenticationChallenge(std::shared_ptr<URLConnectionState> state, Method method, int previousFailures);
    bool IsAnswered() const { return m_Answered; }

private:
    std::shared_ptr<URLConnectionState> m_State;
    Method m_Method;
    int m_PreviousFailureCount;
    bool m_Answered = false;
};

class URLConnection;

class URLConnectionDelegate
{
public:
    virtual ~URLConnectionDelegate() = default;
    virtual void DidReceiveResponse(URLConnection&, const URLResponse&) {}
    virtual void DidReceiveData(URLConnection&, const uint8_t*, size_t) {}
    virtual void DidFailWithError(URLConnection&, const std::string&) {}
    virtual void DidFinishLoading(URLConnection&) {}
    virtual void DidSendBodyData(URLConnection&, int64_t, int64_t, int64_t) {}
    virtual void WillSendRequestForAuthenticationChallenge(URLConnection&, URLAuthenticationChallenge& challenge)
    {
        challenge.PerformDefaultHandling();
    }
};

class URLConnection
{
public:
    // Starts at once. The delegate is not owned.
    URLConnection(const URLRequest& request, URLConnectionDelegate* delegate);
    ~URLConnection();
    URLConnection(const URLConnection&) = delete;
    URLConnection& operator=(const URLConnection&) = delete;

    void Cancel();
    const URLRequest& GetRequest() const;
    // Whether the server's certificate is checked (HTTPS).
    bool VerifiesPeer() const;

private:
    std::shared_ptr<URLConnectionState> m_State;
};

// Delivers the reports queued for the calling thread's connections, in
// order; answers how many it delivered. A call made from inside a delivery
// delivers nothing.
int PumpURLConnections();
// Blocks until one of the calling thread's connections has queued its last
// report (finished or failed) or a challenge, or `timeout` has passed;
// answers whether such a report waits. For a thread that waits on its own
// transfers instead of running a loop: the reports before it wait too.
bool WaitForURLConnectionReports(std::chrono::microseconds timeout);
// Blocks until none of the calling thread's connections waits on its
// transfer (each has queued its end or a challenge, or was cancelled), or
// `timeout` has passed; answers whether none waits. For a loop that keeps
// in step with a local server: what the server has answered is queued for
// the next turn, however late the machine lets the server run. A challenge
// (an HTTPS connection's trust, a 401) ends the wait too: its answer starts
// another transfer, whose reports come turns later.
bool WaitForURLConnectionsToAnswer(std::chrono::microseconds timeout);

// Runs one request to its end on the calling thread, with the options a
// connection's transfer has (redirects followed, the request's time-out,
// the server's certificate checked), and no delegate: answers the final
// HTTP status (200 for a file, 0 for a failure, the body then empty) with
// the body. `abandoned` is asked at least every millisecond; true stops the
// request as a failure.
int PerformURLRequest(const URLRequest& request, std::string& body, const std::function<bool()>& abandoned);

// The standard reason text of an HTTP status, in lower case.
const char* LocalizedStringForStatusCode(int status);
