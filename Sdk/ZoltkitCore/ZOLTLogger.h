#pragma once
// The SDK's own log: services write "time;message;priority;component" lines
// into "zolt.log" under the documents folder's "zqzolt", and at each pause
// the file goes to the log-collection endpoint as one JSON document; the
// server's 200 deletes it, 320 deletes it and switches the logger off from
// the next launch on ("disableLog" in the user defaults), other answers keep
// it. The first module of the life-cycle manager. Any thread may log; every
// file operation runs on the SDK's serial queue, the upload on a thread of
// its own.
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleDelegate.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZoltTaskRunner;

// Priorities: 0 "None", 1 "Error", 2 "Warning", 3 "Info"; -1 asks for an upload.
inline constexpr int kZoltLogUpload = -1;
inline constexpr const char* kZoltDisableLogKey = "disableLog";
inline constexpr size_t kZoltLogFileCap = 1048576;

// "None", "Error", "Warning", "Info"; empty for other types.
const char* ZoltLogPriorityName(int type);
// The UTC time as "yyyy-MM-ddTHH:mm:ss.SSSZ".
std::string ZoltLogTime(double secondsSince1970);

struct ZoltLogEntry
{
    std::string time, message, priority, component;
};
// The lines of a log file that give exactly four fields, in file order.
std::vector<ZoltLogEntry> ParseZoltLogFile(const std::string& text);
// The upload document, pretty-printed.
std::string MakeZoltLogDocument(const std::vector<ZoltLogEntry>& entries, const std::string& guid,
                                const std::string& bundleId);

class ZOLTLogger : public ZOLTAppLifeCycleDelegate, public std::enable_shared_from_this<ZOLTLogger>
{
public:
    explicit ZOLTLogger(ZoltTaskRunner& runner);

    // The writers' entry point; none for the component or the message leaves
    // the entry short, and it is dropped.
    void log(const std::optional<std::string>& component, int type, const std::optional<std::string>& message);
    void sendDataToServer(const std::string& document);

    void onResume(long) override {}
    void onPaused() override { log(std::nullopt, kZoltLogUpload, std::nullopt); }
    int getPrecentage() override { return -1; }

    static std::string GetUUID();

    bool disable() const { return m_Disable; }
    void setDisable(bool disable) { m_Disable = disable; }
    bool debugMode() const { return m_DebugMode; }
    void setDebugMode(bool debugMode) { m_DebugMode = debugMode; }
    int logLevel() const { return m_LogLevel; }
    void setLogLevel(int level) { m_LogLevel = level; }
    const std::string& serverUrl() const { return m_ServerUrl; }
    void setServerUrl(std::string url) { m_ServerUrl = std::move(url); }
    const std::string& logFile() const { return m_LogFile; }
    void setLogFile(std::string path) { m_LogFile = std::move(path); }
    const std::string& guid() const { return m_Guid; }

private:
    // On the serial queue.
    void onLog(const std::optional<std::vector<std::string>>& entry);
    void append(const std::vector<std::string>& entry);
    void upload();
    // On the upload's thread.
    void post(const std::string& document);

    std::atomic<bool> m_Disable;
    bool m_DebugMode = true;
    std::atomic<int> m_LogLevel{0};
    std::string m_ServerUrl;
    std::string m_LogFile;
    ZoltTaskRunner& m_Runner; // the logs queue and the upload's thread
    std::string m_Guid;
};
