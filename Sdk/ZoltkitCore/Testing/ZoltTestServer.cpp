#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"

ZoltTestServer::ZoltTestServer()
{
    m_Server.SetHandler([this](const LoopbackHTTPServer::Request& request) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (auto& [prefix, left] : m_Failures)
            if (left > 0 && request.target.rfind(prefix, 0) == 0)
            {
                --left;
                LoopbackHTTPServer::Response unavailable;
                unavailable.status = 503;
                unavailable.reason = "Service Unavailable";
                return unavailable;
            }
        const LoopbackHTTPServer::Response* best = nullptr;
        size_t bestLength = 0;
        for (const auto& [prefix, response] : m_Answers)
            if (request.target.rfind(prefix, 0) == 0 && (!best || prefix.size() > bestLength))
            {
                best = &response;
                bestLength = prefix.size();
            }
        if (best)
            return *best;
        LoopbackHTTPServer::Response missing;
        missing.status = 404;
        missing.reason = "Not Found";
        missing.body = "missing";
        return missing;
    });
}

std::string ZoltTestServer::Host() const { return "127.0.0.1:" + std::to_string(m_Server.Port()); }

void ZoltTestServer::Answer(const std::string& pathPrefix, LoopbackHTTPServer::Response response)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answers[pathPrefix] = std::move(response);
}

void ZoltTestServer::Answer(const std::string& pathPrefix, int status, const std::string& body)
{
    LoopbackHTTPServer::Response response;
    response.status = status;
    response.reason = status == 200 ? "OK" : "Status";
    response.body = body;
    Answer(pathPrefix, std::move(response));
}

void ZoltTestServer::Forget(const std::string& pathPrefix)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answers.erase(pathPrefix);
}

void ZoltTestServer::FailNext(const std::string& pathPrefix, int count)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Failures[pathPrefix] = count;
}

std::vector<LoopbackHTTPServer::Request> ZoltTestServer::RequestsTo(const std::string& pathPrefix) const
{
    std::vector<LoopbackHTTPServer::Request> found;
    for (const LoopbackHTTPServer::Request& request : m_Server.Requests())
        if (request.target.rfind(pathPrefix, 0) == 0)
            found.push_back(request);
    return found;
}

std::string QueryValue(const std::string& target, const std::string& name)
{
    const size_t query = target.find('?');
    if (query == std::string::npos)
        return "";
    size_t at = query + 1;
    while (at <= target.size())
    {
        size_t end = target.find('&', at);
        if (end == std::string::npos)
            end = target.size();
        const std::string pair = target.substr(at, end - at);
        if (pair.rfind(name + "=", 0) == 0)
            return pair.substr(name.size() + 1);
        at = end + 1;
    }
    return "";
}
