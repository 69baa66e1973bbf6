#pragma once
// The analytics service over the vendor's client: the session starts with
// the application key ("flurryKey", server value first), events are dropped
// while the service is closed, and accepted ones go to the client through
// the task runner's serial queue, their parameters checked against the
// limits (warnings only; the event is sent regardless).
#include "Sdk/ZoltkitCore/ZOLTAnalytics.h"
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherHelper.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class AnalyticsClient;
class ZoltTaskRunner;

// What the queue hands to the client.
struct ZoltAnalyticsEventRecord
{
    std::string eventName;
    ZoltEventParams params;
    bool timed = false;
};

// Owned through a shared pointer: queued work keeps the service alive until it ran.
class ZOLTAnalyticsImpl : public ZOLTAnalytics,
                          public ZOLTConfigurationFetcherDelegate,
                          public std::enable_shared_from_this<ZOLTAnalyticsImpl>
{
public:
    static constexpr size_t kMaxParameters = 10;
    static constexpr size_t kMaxLength = 256;

    // The key and crash-report texts of the "analytics" section (none when
    // missing) and the server configuration's fetcher (none: local values
    // only); starts the session at once when there is a key.
    ZOLTAnalyticsImpl(const std::optional<std::string>& key, const std::optional<std::string>& enableCrashReport,
                      AnalyticsClient& client, ZoltTaskRunner& runner,
                      std::shared_ptr<ZOLTConfigurationFetcher> fetcher);

    void startSession();
    void startSessionOnMainThread();
    void onConfigurationFetched(bool fetched) override;

    void logEvent(const std::string& name, const ZoltEventParams& params, bool timed) override;
    void endTimedEvent(const std::string& name, const ZoltEventParams& params) override;

    // The queue's operations.
    void logEventProc(const ZoltAnalyticsEventRecord& record);
    void endTimedEventProc(const ZoltAnalyticsEventRecord& record);

    // Logs a warning line per finding; nothing for no parameters.
    static void validateParams(const ZoltEventParams& params);
    // Appends "name: value, " per parameter, secret values masked.
    static void logParams(std::string& line, const ZoltEventParams& params);

    bool isInit() const { return m_Init; }
    bool isEnabled() const { return m_Enabled; }
    std::string key() const;
    ZOLTConfigurationFetcherHelper& configurationFetcher() { return m_ConfigurationFetcher; }

private:
    std::atomic<bool> m_Init{false};
    std::atomic<bool> m_Enabled{false};
    std::string m_Key;
    ZOLTConfigurationFetcherHelper m_ConfigurationFetcher;
    AnalyticsClient& m_Client;
    ZoltTaskRunner& m_Runner;
    mutable std::mutex m_Mutex;
};

// The text a parameter value is sent and checked as: a text as it is, any
// other value as its JSON text.
std::string ZoltParamText(const nlohmann::ordered_json& value);
// The length in UTF-16 units of a UTF-8 text.
size_t ZoltUtf16Length(const std::string& text);
