#pragma once
// Recording stand-in for the analytics vendor's client library: every call
// the SDK makes is kept, in order, for tests to read; nothing leaves the
// process. The application key is kept for comparison only and is never
// written to a log. Thread-safe.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct AnalyticsClientCall
{
    enum Kind
    {
        kSetCrashReporting,
        kSetSessionReportsOnClose,
        kStartSession,
        kSetEventLogging,
        kSetDebugLog,
        kLogEvent,
        kEndTimedEvent,
    };
    Kind kind = kLogEvent;
    std::string name;                                         // event name; the key for kStartSession
    std::vector<std::pair<std::string, std::string>> params;  // in the order given
    bool hasParams = false;
    bool flag = false;                                        // on/off switch, or the timed flag
};

class AnalyticsClient
{
public:
    void SetCrashReportingEnabled(bool enabled);
    void SetSessionReportsOnCloseEnabled(bool enabled);
    void StartSession(const std::string& applicationKey);
    void SetEventLoggingEnabled(bool enabled);
    void SetDebugLogEnabled(bool enabled);
    void LogEvent(const std::string& name, bool timed);
    void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params, bool timed);
    void EndTimedEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params);

    std::vector<AnalyticsClientCall> Calls() const;

private:
    void Record(AnalyticsClientCall call);

    mutable std::mutex m_Mutex;
    std::vector<AnalyticsClientCall> m_Calls;
};
