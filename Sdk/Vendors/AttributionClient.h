#pragma once
// Recording stand-in for the install-attribution vendor's client library:
// one shared instance whose calls are kept, in order, for tests to read;
// nothing leaves the process. The developer key is kept for comparison only
// and is never written to a log. Thread-safe.
#include <mutex>
#include <string>
#include <vector>

struct AttributionClientCall
{
    enum Kind
    {
        kSetDevKey,
        kSetAppId,
        kTrackAppLaunch,
        kSetCurrencyCode,
        kTrackEvent,
    };
    Kind kind = kTrackAppLaunch;
    std::string value;      // the key, ID, currency code or event name
    std::string eventValue; // the value text of an in-app event
};

class AttributionClient
{
public:
    void SetDevKey(const std::string& devKey);
    void SetAppId(const std::string& appId);
    void TrackAppLaunch();
    void SetCurrencyCode(const std::string& currency);
    void TrackEvent(const std::string& name, const std::string& value);

    std::vector<AttributionClientCall> Calls() const;

private:
    void Record(AttributionClientCall call);

    mutable std::mutex m_Mutex;
    std::vector<AttributionClientCall> m_Calls;
};
