#include "Sdk/Interstitials/Testing/InterstitialsTestSupport.h"

#include "Platform/Application/RunLoop.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

void RecordingLocationReports::Add(const char* report, const ZOLTService* source,
                                   const std::optional<std::string>& location, const std::string& tail)
{
    std::string who = "-";
    if (source)
    {
        auto found = m_Names.find(source);
        who = found == m_Names.end() ? "?" : found->second;
    }
    m_Lines.push_back(std::string(report) + " " + who + " " + location.value_or("-") + tail);
}

void RecordingLocationReports::onLocationLoaded(const ZOLTService* source, const std::optional<std::string>& location)
{
    Add("loaded", source, location);
}

void RecordingLocationReports::onLocationFailed(const ZOLTService* source, const std::optional<std::string>& location,
                                                const std::optional<ZoltkitError>& error)
{
    Add("failed", source, location, error ? " " + std::to_string(error->code) : "");
}

void RecordingLocationReports::onShown(const ZOLTService* source, const std::optional<std::string>& location)
{
    Add("shown", source, location);
}

void RecordingLocationReports::onClosed(const ZOLTService* source, const std::optional<std::string>& location)
{
    Add("closed", source, location);
}

std::vector<std::string> RecordingLocationReports::Take()
{
    std::vector<std::string> lines;
    lines.swap(m_Lines);
    return lines;
}

void RecordingAnalytics::logEvent(const std::string& name, const ZoltEventParams& params, bool)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Events.push_back(name + " " + (params ? params->dump() : "-"));
}

std::vector<std::string> RecordingAnalytics::Events() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Events;
}

void RunTurns(int turns)
{
    for (int turn = 0; turn < turns; ++turn)
    {
        GetMainRunLoop().RunOneTurn();
        GetZoltTaskRunner().Drain();
    }
}
