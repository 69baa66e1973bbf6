#pragma once
// Test support: the SDK's servers on loopback (the configuration server,
// the log collection and the level-data content server) as one recording
// stand-in. Answers go by path prefix, the longest that matches; a path
// with no answer gets 404. Every request is recorded.
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class ZoltTestServer
{
public:
    ZoltTestServer();

    // "127.0.0.1:<port>": what "serverDomain" names.
    std::string Host() const;
    // "http://127.0.0.1:<port>" followed by the path.
    std::string URL(const std::string& path) const { return m_Server.URL(path); }

    void Answer(const std::string& pathPrefix, LoopbackHTTPServer::Response response);
    void Answer(const std::string& pathPrefix, int status, const std::string& body);
    void Forget(const std::string& pathPrefix);
    // The next `count` requests whose path begins with the prefix get 503.
    void FailNext(const std::string& pathPrefix, int count);

    // The requests whose path begins with the prefix, in order.
    std::vector<LoopbackHTTPServer::Request> RequestsTo(const std::string& pathPrefix) const;

private:
    mutable std::mutex m_Mutex;
    std::map<std::string, LoopbackHTTPServer::Response> m_Answers;
    std::map<std::string, int> m_Failures;
    // Last, so its thread stops before the answers its handler reads go.
    LoopbackHTTPServer m_Server;
};

// The query value of the name in a request target; empty when absent.
std::string QueryValue(const std::string& target, const std::string& name);
