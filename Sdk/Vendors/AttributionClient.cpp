/*
 * Keeps each attribution call as one record in a list guarded by a mutex, with a single text in
 * value where the call has one. Calls returns a copy of the list.
 */
#include "Sdk/Vendors/AttributionClient.h"

void AttributionClient::SetDevKey(const std::string& devKey) { Record({AttributionClientCall::kSetDevKey, devKey, {}}); }
void AttributionClient::SetAppId(const std::string& appId) { Record({AttributionClientCall::kSetAppId, appId, {}}); }
void AttributionClient::TrackAppLaunch() { Record({AttributionClientCall::kTrackAppLaunch, {}, {}}); }

void AttributionClient::SetCurrencyCode(const std::string& currency)
{
    Record({AttributionClientCall::kSetCurrencyCode, currency, {}});
}

void AttributionClient::TrackEvent(const std::string& name, const std::string& value)
{
    // The one call that fills both texts: the name goes into value and the event's value into
    // eventValue.
    Record({AttributionClientCall::kTrackEvent, name, value});
}

std::vector<AttributionClientCall> AttributionClient::Calls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Calls;
}

void AttributionClient::Record(AttributionClientCall call)
{
    // The public setters must not hold this mutex when they call here, as std::mutex can't be
    // locked twice by one thread.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.push_back(std::move(call));
}
