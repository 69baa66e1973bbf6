#include "Game/Data/Testing/StandInGameServer.h"

#include <nlohmann/json.hpp>

namespace
{
using nlohmann::ordered_json;

ordered_json ParsedOrNull(const std::string& body)
{
    ordered_json value = ordered_json::parse(body, nullptr, false);
    return value.is_discarded() ? ordered_json() : value;
}

ordered_json Member(const ordered_json& object, const char* name)
{
    return object.is_object() && object.contains(name) ? object[name] : ordered_json();
}
} // namespace

StandInGameServer::StandInGameServer()
{
    m_Http.SetHandler([this](const Request& request) { return Delayed(PathOf(request.target), Handle(request)); });
}

StandInGameServer::Response StandInGameServer::Status(int status, const std::string& reason, const std::string& body)
{
    Response response;
    response.status = status;
    response.reason = reason;
    response.body = body;
    return response;
}

StandInGameServer::Response StandInGameServer::Body(const std::string& body) { return Status(200, "OK", body); }

std::string StandInGameServer::PathOf(const std::string& target)
{
    const std::string path = target.substr(0, target.find('?'));
    return path.starts_with('/') ? path.substr(1) : path;
}

std::string StandInGameServer::QueryValue(const std::string& target, const std::string& name)
{
    const size_t query = target.find('?');
    if (query == std::string::npos)
        return {};
    for (size_t at = query + 1; at <= target.size();)
    {
        size_t end = target.find('&', at);
        if (end == std::string::npos)
            end = target.size();
        const std::string pair = target.substr(at, end - at);
        if (pair.starts_with(name + "="))
            return pair.substr(name.size() + 1);
        at = end + 1;
    }
    return {};
}

void StandInGameServer::ExpireTokens()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Valid.clear();
}

void StandInGameServer::Queue(const std::string& path, const Response& response)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Queued[path].push_back(response);
}

void StandInGameServer::Delay(const std::string& path, int milliseconds)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Delays[path].push_back(milliseconds);
}

StandInGameServer::Response StandInGameServer::Delayed(const std::string& path, Response response)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (auto delays = m_Delays.find(path); delays != m_Delays.end() && !delays->second.empty())
    {
        response.pauseAfter = 0;
        response.pauseMilliseconds = delays->second.front();
        delays->second.pop_front();
    }
    return response;
}

std::vector<StandInGameServer::Request> StandInGameServer::RequestsTo(const std::string& path) const
{
    std::vector<Request> matching;
    for (const Request& request : m_Http.Requests())
        if (PathOf(request.target) == path)
            matching.push_back(request);
    return matching;
}

std::vector<std::string> StandInGameServer::IssuedTokens() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Issued;
}

bool StandInGameServer::TokenIsValid(const std::string& token) const { return m_Valid.count(token) > 0; }

StandInGameServer::Response StandInGameServer::Register(const Request& request)
{
    ordered_json user = ParsedOrNull(request.body);
    if (!user.is_object())
        return Body(R"({"Error":"no user","User":null,"Token":null})");
    user["Username"] = m_NextId++;
    const std::string token = "Tk" + std::to_string(m_Issued.size() + 1) + "q7ZsecretW";
    m_Issued.push_back(token);
    m_Valid.insert(token);
    ordered_json answer = {{"Error", nullptr}, {"User", user}, {"Token", token}};
    return Body(answer.dump());
}

StandInGameServer::Response StandInGameServer::Handle(const Request& request)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::string path = PathOf(request.target);
    if (auto queued = m_Queued.find(path); queued != m_Queued.end() && !queued->second.empty())
    {
        Response response = queued->second.front();
        queued->second.pop_front();
        return response;
    }
    if (path == "register")
        return Register(request);
    if (path == "losePopup")
        return Body(request.method == "POST" ? "{}" : R"({"losePopupType":2})");
    if (path == "showPromo")
        return Body(R"({"showPromo":"true","dl3LinkAndroid":"a","dl3LinkIOS":"i","promoImage":"p"})");
    if (!TokenIsValid(QueryValue(request.target, "token")))
        return Status(401, "Unauthorized", "expired");
    const ordered_json sent = ParsedOrNull(request.body);
    if (path == "sync")
    {
        ordered_json answer = {{"Error", ""},
                               {"UserState", Member(sent, "UserState")},
                               {"Levels", Member(sent, "Levels")},
                               {"ExtraLevels", Member(sent, "ExtraLevels")}};
        return Body(answer.dump());
    }
    if (path == "levels")
        return Body(request.method == "POST" ? request.body : R"({"Levels":[{"Index":1,"Tries":1,"Highscore":2,"Stars":0}]})");
    if (path == "friends/playing")
        return Body(R"({"data":[{"id":"f1","name":"Friend"}]})");
    if (path.starts_with("fbauthenticate/") || path.starts_with("gpauthenticate/"))
        return Body(R"({"Error":"","UserState":{"Username":77,"FacebookId":"fb77","Coins":5},"Levels":[],"ExtraLevels":[]})");
    return Status(404, "Not Found");
}
