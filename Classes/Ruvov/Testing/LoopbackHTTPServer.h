#pragma once
// A small HTTP/1.1 server for tests, on 127.0.0.1 at a port the system
// picks. It answers one connection at a time (each closed after its
// response), records every request, and can send any status, leave out the
// length, pause or close in the middle of the body and demand Basic
// authentication.
// Every socket wait is bounded, so a stuck client cannot hang a test.
// The destructor stops its thread; an owner whose handler reads its own
// members declares the server after them, so no request meets them gone.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LoopbackHTTPServer
{
public:
    struct Request
    {
        std::string method;
        std::string target; // path and query as sent
        std::map<std::string, std::string> headers; // names in lower case
        std::string body;
        std::string Header(const std::string& lowerName) const;
    };

    struct Response
    {
        int status = 200;
        std::string reason = "OK";
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // No Content-Length: the body ends when the connection closes.
        bool omitLength = false;
        // Announces the whole body but closes after this many of its bytes.
        size_t closeAfter = std::string::npos;
        // Waits this long after sending pauseAfter bytes of the body.
        size_t pauseAfter = std::string::npos;
        int pauseMilliseconds = 0;
    };
    using Handler = std::function<Response(const Request&)>;

    LoopbackHTTPServer();
    ~LoopbackHTTPServer();
    LoopbackHTTPServer(const LoopbackHTTPServer&) = delete;
    LoopbackHTTPServer& operator=(const LoopbackHTTPServer&) = delete;

    int Port() const { return m_Port; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string URL(const std::string& path) const;

    // Every request gets the handler's response (default: 200 "hello").
    void SetHandler(Handler handler);
    void Respond(const Response& response);
    // Requests without these credentials get 401 with a Basic challenge.
    void DemandBasicAuthentication(const std::string& user, const std::string& password);

    std::vector<Request> Requests() const;

private:
    void Serve();
    void HandleConnection(int socket);

    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    mutable std::mutex m_Mutex;
    Handler m_Handler;
    std::string m_ExpectedAuthorization;
    std::vector<Request> m_Requests;
    std::thread m_Thread;
};

// "Basic <base64 of user:password>".
std::string BasicAuthorization(const std::string& user, const std::string& password);
