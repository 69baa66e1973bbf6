#pragma once
// Test support: a stand-in game server on the loopback test server. It
// registers players (each registration a new id and a new token), answers
// synchronisations, level and authentication calls with what they sent,
// answers 401 Unauthorized to a missing or expired token, and gives any
// path a queued answer (a failure, a malformed body) ahead of its own.
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"

class StandInGameServer
{
public:
    using Response = LoopbackHTTPServer::Response;
    using Request = LoopbackHTTPServer::Request;

    StandInGameServer();

    // "http://127.0.0.1:<port>/".
    std::string BaseAddress() const { return m_Http.URL("/"); }
    std::string Address(const std::string& path) const { return m_Http.URL("/" + path); }

    // Every token issued so far answers 401 from now on.
    void ExpireTokens();
    // The next request to this path (without query) gets this answer.
    void Queue(const std::string& path, const Response& response);
    // The next answer to this path, whatever it is, pauses this long after its headers.
    void Delay(const std::string& path, int milliseconds);
    static Response Status(int status, const std::string& reason, const std::string& body = "");
    static Response Body(const std::string& body);

    std::vector<Request> Requests() const { return m_Http.Requests(); }
    // The requests to one path (without query), in order.
    std::vector<Request> RequestsTo(const std::string& path) const;
    std::vector<std::string> IssuedTokens() const;

    static std::string PathOf(const std::string& target);
    static std::string QueryValue(const std::string& target, const std::string& name);

private:
    Response Handle(const Request& request);
    // The response with the path's next delay, if one is left.
    Response Delayed(const std::string& path, Response response);
    Response Register(const Request& request);
    bool TokenIsValid(const std::string& token) const;

    mutable std::mutex m_Mutex;
    std::map<std::string, std::deque<Response>> m_Queued;
    std::map<std::string, std::deque<int>> m_Delays;
    std::set<std::string> m_Valid;
    std::vector<std::string> m_Issued;
    int64_t m_NextId = 1000;
    // Last, so its thread stops before the state its handler reads goes.
    LoopbackHTTPServer m_Http;
};
