/*
 * Turns each switch, session and event call into one AnalyticsClientCall and appends it to a
 * single list. The writers go through Record, which takes the mutex, so calls from several threads
 * are kept in the order they got the lock. Calls hands out a copy that later calls don't change.
 */
#include "Sdk/Vendors/AnalyticsClient.h"

void AnalyticsClient::Record(AnalyticsClientCall call)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.push_back(std::move(call));
}

void AnalyticsClient::SetCrashReportingEnabled(bool enabled)
{
    // The fields are kind, name, params, hasParams and flag; the switches use only the kind and
    // the flag.
    Record({AnalyticsClientCall::kSetCrashReporting, {}, {}, false, enabled});
}

void AnalyticsClient::SetSessionReportsOnCloseEnabled(bool enabled)
{
    Record({AnalyticsClientCall::kSetSessionReportsOnClose, {}, {}, false, enabled});
}

void AnalyticsClient::StartSession(const std::string& applicationKey)
{
    Record({AnalyticsClientCall::kStartSession, applicationKey, {}, false, false});
}

void AnalyticsClient::SetEventLoggingEnabled(bool enabled)
{
    Record({AnalyticsClientCall::kSetEventLogging, {}, {}, false, enabled});
}

void AnalyticsClient::SetDebugLogEnabled(bool enabled)
{
    Record({AnalyticsClientCall::kSetDebugLog, {}, {}, false, enabled});
}

void AnalyticsClient::LogEvent(const std::string& name, bool timed)
{
    Record({AnalyticsClientCall::kLogEvent, name, {}, false, timed});
}

void AnalyticsClient::LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params,
                               bool timed)
{
    // hasParams is true even for an empty list, which tells this overload's record from that of
    // the one without parameters.
    Record({AnalyticsClientCall::kLogEvent, name, params, true, timed});
}

void AnalyticsClient::EndTimedEvent(const std::string& name,
                                    const std::vector<std::pair<std::string, std::string>>& params)
{
    Record({AnalyticsClientCall::kEndTimedEvent, name, params, true, false});
}

std::vector<AnalyticsClientCall> AnalyticsClient::Calls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The copy is made before the lock is released, so no other thread can append during it.
    return m_Calls;
}
