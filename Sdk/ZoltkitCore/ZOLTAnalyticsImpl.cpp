/*
 * Sends analytics events to the vendor's client, off the caller's thread. The constructor reads
 * the key and starts a session. After that an event is checked against two flags, copied into a
 * record and queued on the serial runner, where its parameters are checked, sent and logged. A
 * fetched configuration can switch events off, or bring a new key and restart the session on the
 * main thread. The mutex guards the key, which several threads may use.
 */
#include "Sdk/ZoltkitCore/ZOLTAnalyticsImpl.h"

#include "Runtime/Base/Assert.h"
#include "Sdk/Vendors/AnalyticsClient.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"

#include <cctype>

namespace
{
// Parameters are a dictionary; any other JSON value counts as none.
ZoltEventParams DictionaryOrNone(const ZoltEventParams& params)
{
    return params && params->is_object() ? params : std::nullopt;
}

// An argument that is not given leaves its key out, so unset stays distinct from set to an empty
// text.
nlohmann::ordered_json LocalAnalyticsSection(const std::optional<std::string>& key,
                                             const std::optional<std::string>& enableCrashReport)
{
    nlohmann::ordered_json local = nlohmann::ordered_json::object();
    if (key)
        local["flurryKey"] = *key;
    if (enableCrashReport)
        local["enableFlurryCrashReports"] = *enableCrashReport;
    return local;
}

// One or more of a-z, A-Z, 0-9, '-', '_', '.' and ' '.
bool MatchesParamPattern(const std::string& text)
{
    // The loop below would accept an empty text, so it is refused here.
    if (text.empty())
        return false;
    for (unsigned char c : text)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.' && c != ' ')
            return false;
    return true;
}

std::vector<std::pair<std::string, std::string>> ClientParams(const nlohmann::ordered_json& params)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (auto it = params.begin(); it != params.end(); ++it)
        out.emplace_back(it.key(), ZoltParamText(it.value()));
    return out;
}

// Drops the final ", " of a line built by appending.
void DropLastSeparator(std::string& line)
{
    if (line.size() >= 2)
        line.resize(line.size() - 2);
}
} // namespace

// Text comes out without quotes, anything else as compact JSON: "a" gives a, 3 gives 3 and null
// gives null.
std::string ZoltParamText(const nlohmann::ordered_json& value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Counts without converting. The letter a (1 byte), a u with umlaut (2 bytes) and an emoji (4
// bytes) give 1 + 1 + 2 = 4 units for 7 bytes. Continuation bytes add nothing. Expects valid
// UTF-8.
size_t ZoltUtf16Length(const std::string& text)
{
    size_t units = 0;
    for (unsigned char c : text)
    {
        if ((c & 0xC0) != 0x80)
            ++units; // a lead byte or an ASCII character
        if ((c & 0xF8) == 0xF0)
            ++units; // four-byte sequences are surrogate pairs
    }
    return units;
}

ZOLTAnalyticsImpl::ZOLTAnalyticsImpl(const std::optional<std::string>& key,
                                     const std::optional<std::string>& enableCrashReport, AnalyticsClient& client,
                                     ZoltTaskRunner& runner, std::shared_ptr<ZOLTConfigurationFetcher> fetcher)
    : m_ConfigurationFetcher(LocalAnalyticsSection(key, enableCrashReport), "analytics", this, std::move(fetcher)),
      m_Client(client),
      m_Runner(runner)
{
    m_Key = m_ConfigurationFetcher.getString("flurryKey").value_or("");
    // Called directly because weak_from_this() is still empty in a constructor, so
    // startSessionOnMainThread() would hit its assertion.
    startSession();
}

std::string ZOLTAnalyticsImpl::key() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Key;
}

void ZOLTAnalyticsImpl::startSession()
{
    // Works on a copy, so the lock is not held during the client calls. key() takes the mutex,
    // which is not recursive, so callers must not hold it.
    const std::string sessionKey = key();
    if (sessionKey.empty())
        return;
    // A missing setting also differs from "no", so crash reports are on unless the value is
    // exactly "no".
    const bool crashReports = m_ConfigurationFetcher.getString("enableFlurryCrashReports") != "no";
    m_Client.SetCrashReportingEnabled(crashReports);
    m_Client.SetSessionReportsOnCloseEnabled(false);
    m_Client.StartSession(sessionKey);
    m_Client.SetEventLoggingEnabled(true);
    m_Client.SetDebugLogEnabled(true);
    // Set after the session has started; until then logEvent and endTimedEvent drop what they are
    // given.
    m_Init = true;
    m_Enabled = true;
}

void ZOLTAnalyticsImpl::startSessionOnMainThread()
{
    // The task holds only a weak pointer, so a pending restart does not keep the object alive and
    // does nothing once it is gone.
    std::weak_ptr<ZOLTAnalyticsImpl> self = weak_from_this();
    RUVOV_ASSERT(!self.expired());
    m_Runner.PostToMain([self] {
        if (std::shared_ptr<ZOLTAnalyticsImpl> analytics = self.lock())
            analytics->startSession();
    });
}

// No key switches events off. An empty key does so too, but keeps the old one. Any other key
// switches them on, and restarts the session only if it differs: with "A" in use, "A" changes
// nothing more and "B" restarts.
void ZOLTAnalyticsImpl::onConfigurationFetched(bool)
{
    std::optional<std::string> fetched = m_ConfigurationFetcher.getString("flurryKey");
    if (!fetched)
    {
        m_Enabled = false;
        return;
    }
    m_Enabled = !fetched->empty();
    bool restart = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!fetched->empty() && *fetched != m_Key)
        {
            m_Key = *fetched;
            restart = true;
        }
    }
    // Posted after the lock is released: startSession() takes the same mutex, so a runner that ran
    // the task at once would deadlock.
    if (restart)
        startSessionOnMainThread();
}

void ZOLTAnalyticsImpl::logEvent(const std::string& name, const ZoltEventParams& params, bool timed)
{
    // Checked only when the event is handed in. Events already queued are still sent if analytics
    // is switched off afterwards.
    if (!m_Init || !m_Enabled)
        return;
    ZoltAnalyticsEventRecord record{name, DictionaryOrNone(params), timed};
    // Keeps the object alive until the queued event has run. The object must be owned by a
    // shared_ptr, or this throws.
    std::shared_ptr<ZOLTAnalyticsImpl> self = shared_from_this();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Runner.EnqueueSerial([self, record = std::move(record)] { self->logEventProc(record); });
}

void ZOLTAnalyticsImpl::endTimedEvent(const std::string& name, const ZoltEventParams& params)
{
    if (!m_Init || !m_Enabled)
        return;
    ZoltAnalyticsEventRecord record{name, DictionaryOrNone(params), false};
    std::shared_ptr<ZOLTAnalyticsImpl> self = shared_from_this();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Runner.EnqueueSerial([self, record = std::move(record)] { self->endTimedEventProc(record); });
}

void ZOLTAnalyticsImpl::logEventProc(const ZoltAnalyticsEventRecord& record)
{
    // An empty dictionary still counts as parameters and takes this branch with an empty list.
    if (record.params)
    {
        validateParams(record.params);
        m_Client.LogEvent(record.eventName, ClientParams(*record.params), record.timed);
    }
    else
        m_Client.LogEvent(record.eventName, record.timed);
    // For the event "start" with level 3 the line grows to "start, level: 3, ", loses the last
    // separator and ends in "level: 3, timed: NO". Without parameters it is the separator after
    // the name that goes.
    std::string line = "ZOLTAnalyticsImpl logEvent: " + record.eventName + ", ";
    logParams(line, record.params);
    DropLastSeparator(line);
    ZoltLogf("%s, timed: %s", line.c_str(), record.timed ? "YES" : "NO");
}

void ZOLTAnalyticsImpl::endTimedEventProc(const ZoltAnalyticsEventRecord& record)
{
    validateParams(record.params);
    m_Client.EndTimedEvent(record.eventName,
                           record.params ? ClientParams(*record.params) : std::vector<std::pair<std::string, std::string>>{});
    std::string line = "ZOLTAnalyticsImpl endTimedEvent: " + record.eventName + ", ";
    logParams(line, record.params);
    DropLastSeparator(line);
    ZoltLog(line);
}

// Only logs. Nothing is shortened or removed, and the callers send the event whatever is found
// here.
void ZOLTAnalyticsImpl::validateParams(const ZoltEventParams& params)
{
    if (!params || !params->is_object())
        return;
    if (params->size() > kMaxParameters)
        ZoltLogf("number of parameters (%zu) exceeds the maximum allowed (%d)", params->size(), int(kMaxParameters));
    // Stops at the first name or value that is too long, so an event gets at most one length
    // message. If both are too long, the name is reported.
    for (auto it = params->begin(); it != params->end(); ++it)
    {
        const size_t nameLength = ZoltUtf16Length(it.key());
        const size_t valueLength = ZoltUtf16Length(ZoltParamText(it.value()));
        if (nameLength > kMaxLength)
        {
            ZoltLogf("At least one parameter's length (%zu) exceeds the maximum allowed (%d)", nameLength, int(kMaxLength));
            break;
        }
        if (valueLength > kMaxLength)
        {
            ZoltLogf("At least one value's length (%zu) exceeds the maximum allowed (%d)", valueLength, int(kMaxLength));
            break;
        }
    }
    // Starts again from the first parameter, so characters are checked even in those the length
    // loop did not reach. An empty name or value is reported too.
    for (auto it = params->begin(); it != params->end(); ++it)
    {
        if (!MatchesParamPattern(it.key()))
            ZoltLogf("The parameter name: %s contain invalid character", it.key().c_str());
        if (!MatchesParamPattern(ZoltParamText(it.value())))
            ZoltLogf("The parameter value: %s contain invalid caracter",
                     LoggableValue(it.key(), ZoltParamText(it.value())).c_str());
    }
}

// Appends "name: value, " for each parameter and leaves the last separator for the caller to drop.
// Values pass through LoggableValue with their name before they reach the log.
void ZOLTAnalyticsImpl::logParams(std::string& line, const ZoltEventParams& params)
{
    if (!params || !params->is_object())
        return;
    for (auto it = params->begin(); it != params->end(); ++it)
        line += it.key() + ": " + LoggableValue(it.key(), ZoltParamText(it.value())) + ", ";
}
