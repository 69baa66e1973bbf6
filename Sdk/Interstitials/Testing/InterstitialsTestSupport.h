#pragma once
// Test support for the interstitial services: a delegate that writes every
// location report as one line ("loaded <source> <location>"), an analytics
// service that keeps its events, and a server configuration the test sets.
#include "Sdk/ZoltkitCore/ZOLTAnalytics.h"
#include "Sdk/ZoltkitCore/ZOLTLocationsInternalDelegate.h"
#include "Sdk/ZoltkitCore/ZOLTServices.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class RecordingLocationReports : public ZOLTLocationsInternalDelegate
{
public:
    // Sources are written by the names given here; others as "?", none as "-".
    void Name(const ZOLTService* source, std::string name) { m_Names[source] = std::move(name); }

    void onLocationLoaded(const ZOLTService* source, const std::optional<std::string>& location) override;
    void onLocationFailed(const ZOLTService* source, const std::optional<std::string>& location,
                          const std::optional<ZoltkitError>& error) override;
    void onShown(const ZOLTService* source, const std::optional<std::string>& location) override;
    void onClosed(const ZOLTService* source, const std::optional<std::string>& location) override;

    std::vector<std::string> Take();
    const std::vector<std::string>& Lines() const { return m_Lines; }

private:
    void Add(const char* report, const ZOLTService* source, const std::optional<std::string>& location,
             const std::string& tail = "");

    std::map<const ZOLTService*, std::string> m_Names;
    std::vector<std::string> m_Lines;
};

class RecordingAnalytics : public ZOLTAnalytics
{
public:
    // Each event as "<name> <params as JSON>".
    void logEvent(const std::string& name, const ZoltEventParams& params, bool timed) override;
    void endTimedEvent(const std::string&, const ZoltEventParams&) override {}
    std::vector<std::string> Events() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Events;
};

class SettableConfigurationFetcher : public ZOLTConfigurationFetcher
{
public:
    ZoltJson values = ZoltJson::object();

    void setLanguage(const std::string&) override {}
    void addConfigurationFetcherDelegate(std::shared_ptr<ZOLTConfigurationFetcherDelegate>) override {}
    void addConfigurationType(const std::string&) override {}
    ZoltJson getString(const std::string& key) const override { return Value(key); }
    ZoltJson getDictionary(const std::string& key) const override { return Value(key); }
    ZoltJson getArray(const std::string& key) const override
    {
        ZoltJson value = Value(key);
        return value.is_array() ? value : ZoltJson();
    }

private:
    ZoltJson Value(const std::string& key) const
    {
        auto found = values.find(key);
        return found == values.end() ? ZoltJson() : *found;
    }
};

// Runs main-run-loop turns and the SDK's main-thread blocks, `turns` times.
void RunTurns(int turns);
