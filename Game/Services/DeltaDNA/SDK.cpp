#include "Game/Services/DeltaDNA/SDK.h"

#include <utility>

namespace DeltaDNA
{
namespace
{
std::unique_ptr<SDK>& TheClient()
{
    static std::unique_ptr<SDK> client;
    return client;
}
} // namespace

SDK& SDK::Instance()
{
    std::unique_ptr<SDK>& client = TheClient();
    if (!client)
        client = std::make_unique<SDK>();
    return *client;
}

SDK* SDK::Existing() { return TheClient().get(); }

void SDK::Destroy() { TheClient().reset(); }

void SDK::RecordEvent(std::string name) { m_Recorded.push_back({std::move(name), EventBuilder()}); }

void SDK::RecordEvent(std::string name, const EventBuilder& parameters)
{
    m_Recorded.push_back({std::move(name), parameters});
}

void SDK::RecordEvent(std::string name, const std::map<std::string, std::string>& parameters)
{
    EventBuilder builder;
    for (const auto& [key, value] : parameters)
        builder.AddParam(key, ParamValue(value));
    m_Recorded.push_back({std::move(name), std::move(builder)});
}
} // namespace DeltaDNA
