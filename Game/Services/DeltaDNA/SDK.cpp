/*
 * Owns the single client in a file-local pointer. The first Instance call makes it, Destroy frees
 * it with its events, and a later Instance starts afresh with no session.
 */
#include "Game/Services/DeltaDNA/SDK.h"

#include <utility>

namespace DeltaDNA
{
namespace
{
// The one client; DeltaDNAHelper's reset destroys it.
std::unique_ptr<SDK> s_Client;
} // namespace

SDK& SDK::Instance()
{
    std::unique_ptr<SDK>& client = s_Client;
    if (!client)
        client = std::make_unique<SDK>();
    return *client;
}

SDK* SDK::Existing() { return s_Client.get(); }

void SDK::Destroy() { s_Client.reset(); }

void SDK::RecordEvent(std::string name) { m_Recorded.push_back({std::move(name), EventBuilder()}); }

void SDK::RecordEvent(std::string name, const EventBuilder& parameters)
{
    m_Recorded.push_back({std::move(name), parameters});
}

void SDK::RecordEvent(std::string name, const std::map<std::string, std::string>& parameters)
{
    EventBuilder builder;
    // Each text becomes a ParamValue, in sorted key order because std::map iterates that way.
    for (const auto& [key, value] : parameters)
        builder.AddParam(key, ParamValue(value));
    m_Recorded.push_back({std::move(name), std::move(builder)});
}
} // namespace DeltaDNA
