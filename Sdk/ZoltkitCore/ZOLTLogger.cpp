/*
 * Carries each accepted log call from the caller's thread to the runner's serial queue, where it
 * becomes one line of the log file, and sends that file when an upload is asked for. Upload
 * requests take the same queue, so they read the file after the lines queued ahead of them. The
 * lines are parsed back into entries, made into JSON and posted from a separate thread, where the
 * answer's status decides whether the file goes. Queued tasks hold the logger through
 * shared_from_this, so a shared_ptr must own it before log() or sendDataToServer() is called.
 */
#include "Sdk/ZoltkitCore/ZOLTLogger.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Platform/Application/UserDefaults.h"
#include "Runtime/Base/StringFormat.h"
#include "Sdk/ZoltkitCore/ZOLTHttpConnector.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZOLTUtilities.h"
#include "Sdk/ZoltkitCore/ZoltClock.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"

#include <nlohmann/json.hpp>
#include <uuid/uuid.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef RUVOV_ZOLT_LOG_URL
#define RUVOV_ZOLT_LOG_URL "http://log.zolt.invalid/log/"
#endif

namespace
{
constexpr double kZoltLogUploadTimeout = 5.0;

std::vector<std::string> SplitOn(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;)
    {
        const size_t at = text.find(separator, start);
        // For the last part `at` is npos, and substr cuts the oversized count at the end of the
        // text. Empty parts are kept: "a;;b" gives "a", "" and "b", and an empty text gives one
        // empty part.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

} // namespace

const char* ZoltLogPriorityName(int type)
{
    switch (type)
    {
    case 0: return "None";
    case 1: return "Error";
    case 2: return "Warning";
    case 3: return "Info";
    default: return "";
    }
}

std::string ZoltLogTime(double secondsSince1970)
{
    // Rounding to whole milliseconds before the split lets a carry reach the seconds: 1.9996
    // becomes 2000, which prints as 1970-01-01T00:00:02.000Z.
    const long long total = std::llround(secondsSince1970 * 1000.0);
    const int milliseconds = int(total % 1000);
    const time_t seconds = time_t(total / 1000);
    tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &utc);
    return Format("%s.%03dZ", text, milliseconds);
}

std::vector<ZoltLogEntry> ParseZoltLogFile(const std::string& text)
{
    std::vector<ZoltLogEntry> entries;
    for (const std::string& line : SplitOn(text, '\n'))
    {
        std::vector<std::string> fields = SplitOn(line, ';');
        // The piece after the file's last newline is empty and has one field, so it is passed over
        // here, as is a line whose message holds a ';' and so splits into five.
        if (fields.size() == 4)
            entries.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return entries;
}

std::string MakeZoltLogDocument(const std::vector<ZoltLogEntry>& entries, const std::string& guid,
                                const std::string& bundleId)
{
    // The ordered type writes the keys in the order they are listed here.
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    for (const ZoltLogEntry& entry : entries)
        log.push_back({{"time", entry.time},
                       {"priority", entry.priority},
                       {"message", entry.message},
                       {"component", entry.component}});
    nlohmann::ordered_json document = {{"log", log},          {"guid", guid},   {"logger_version", "2"},
                                       {"zolt_version", kZoltSdkVersion}, {"bundleId", bundleId},
                                       {"store", kZoltStore}};
    // Texts that are not UTF-8 are replaced rather than refused.
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The stored disable flag is read once, here. The runner is kept by reference and must outlive the
// logger.
ZOLTLogger::ZOLTLogger(ZoltTaskRunner& runner)
    : m_Disable(UserDefaults::Standard().GetInteger(kZoltDisableLogKey).value_or(0) != 0),
      m_ServerUrl(RUVOV_ZOLT_LOG_URL),
      m_LogFile(GetUserDocumentsPath() + "/zqzolt/zolt.log"),
      m_Runner(runner),
      m_Guid(GetUUID())
{
    ZOLTUtilities::createDir(GetUserDocumentsPath() + "/zqzolt", true);
}

std::string ZOLTLogger::GetUUID()
{
    uuid_t id;
    uuid_generate(id);
    // 36 characters and the closing zero.
    char text[37];
    uuid_unparse_upper(id, text);
    return text;
}

void ZOLTLogger::log(const std::optional<std::string>& component, int type, const std::optional<std::string>& message)
{
    if (m_Disable)
        return;
    // The unsigned comparison also drops negative types, which turn into huge values. Level 1 lets
    // types 0 and 1 through and drops 2 and 3; level 0 leaves type 0 alone.
    if (type != kZoltLogUpload && unsigned(type) > unsigned(m_LogLevel.load()))
        return;
    if (type == kZoltLogUpload && !message)
    {
        m_Runner.EnqueueSerial([self = shared_from_this()] { self->onLog(std::nullopt); });
        return;
    }
    std::vector<std::string> entry{ZoltLogTime(ZoltNow())};
    if (message)
        entry.push_back(*message);
    entry.push_back(ZoltLogPriorityName(type));
    if (component)
        entry.push_back(*component);
    m_Runner.EnqueueSerial([self = shared_from_this(), entry = std::move(entry)] { self->onLog(entry); });
}

void ZOLTLogger::onLog(const std::optional<std::vector<std::string>>& entry)
{
    if (entry)
        append(*entry);
    else
        upload();
}

void ZOLTLogger::append(const std::vector<std::string>& entry)
{
    std::error_code error;
    // A file that does not exist yet sets `error`, passes the test and is created by the stream
    // below. The size is taken before the write, so the last accepted line may carry the file past
    // the cap.
    const uintmax_t size = std::filesystem::file_size(m_LogFile, error);
    if (!error && size > kZoltLogFileCap)
    {
        ZoltLog("file size is to big.");
        return;
    }
    if (entry.size() != 4)
    {
        ZoltLog("Wrong number of parameters - ignoring log message.");
        return;
    }
    const std::string line = entry[0] + ";" + entry[1] + ";" + entry[2] + ";" + entry[3] + "\n";
    std::ofstream out(m_LogFile, std::ios::binary | std::ios::app);
    out << line;
}

void ZOLTLogger::upload()
{
    if (!ZOLTHttpConnector::connected() || !ZOLTUtilities::isFileExist(m_LogFile))
        return;
    std::optional<std::string> text = ZOLTUtilities::readUTF8File(m_LogFile);
    if (!text)
        return;
    std::vector<ZoltLogEntry> entries = ParseZoltLogFile(*text);
    if (entries.empty())
        return;
    sendDataToServer(MakeZoltLogDocument(entries, m_Guid, ReadInfoPlistString("CFBundleIdentifier").value_or("None")));
}

void ZOLTLogger::sendDataToServer(const std::string& document)
{
    // The post blocks until it is answered or times out; on its own thread it does not hold up the
    // lines waiting in the serial queue.
    m_Runner.StartThread([self = shared_from_this(), document] { self->post(document); });
}

void ZOLTLogger::post(const std::string& document)
{
    {
        URLRequest request = MakeZoltRequest(m_ServerUrl, kZoltLogUploadTimeout);
        request.method = "POST";
        request.headers["Content-Length"] = Format("%d", int(document.size()));
        request.headers["Content-Type"] = "application/json";
        request.body.assign(document.begin(), document.end());
        std::string answer;
        const int status = SendZoltRequestSynchronously(request, answer);
        // The flag is stored for the next logger to read; m_Disable of this one is not touched. A
        // status of 0, meaning no response, ends in the last branch, which keeps the file.
        if (status == 320)
        {
            ZoltLogf("Error: got %d status response - stop sending logs for good", status);
            UserDefaults::Standard().SetBoolean(kZoltDisableLogKey, true);
            ZOLTUtilities::deleteFile(m_LogFile);
        }
        else if (status == 200)
        {
            ZoltLogf("Success %d", status);
            ZOLTUtilities::deleteFile(m_LogFile);
        }
        else
            ZoltLogf("Error: got %d status response - retry will accour at the next session end", status);
    }
}
