#pragma once
// Recording stand-in for an ad network's client library (one instance per
// network): every call is kept, in order, for tests to read, and what a load
// or a display reports is scripted. A load reports after a number of run-loop
// turns, loaded or failed with a code; with a content URL it fetches that
// URL first and fails when the fetch does. A display reports the scripted
// report names, one per turn, in order. Reports reach the receiver on the
// main thread and are dropped once the receiver is gone. Keys are kept for
// comparison only and never written to a log. Main thread.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct AdNetworkCall
{
    std::string operation; // "start", "set", "load", "hasAd", "show"
    std::string target;    // the key, placement or location the call names
    std::string value;     // what a "set" sets
};

struct AdLoadOutcome
{
    int turns = 1;
    bool fails = false;
    int errorCode = 1;
    // When set, the load fetches it; a transport failure or a status other
    // than 200 fails the load with the status (0 without a response).
    std::string contentURL;
};

class AdNetworkReceiver
{
public:
    virtual ~AdNetworkReceiver() = default;
    virtual void AdLoaded(const std::string& target) = 0;
    virtual void AdLoadFailed(const std::string& target, int code) = 0;
    // A display report by its scripted name ("shown", "clicked", "closed" ...).
    virtual void AdReport(const std::string& report, const std::string& target) = 0;
};

class AdNetworkClient : public std::enable_shared_from_this<AdNetworkClient>
{
public:
    explicit AdNetworkClient(std::string network);
    ~AdNetworkClient();

    const std::string& Network() const { return m_Network; }

    // Scripting: the outcome of every load, one for the next load only
    // (taken before the default, in queue order), and the display's reports.
    void SetLoadOutcome(AdLoadOutcome outcome) { m_DefaultOutcome = std::move(outcome); }
    void QueueLoadOutcome(AdLoadOutcome outcome) { m_QueuedOutcomes.push_back(std::move(outcome)); }
    void SetDisplayReports(std::vector<std::string> reports) { m_DisplayReports = std::move(reports); }
    // Makes an ad available for the target without a load.
    void PlaceAd(const std::string& target) { m_Available[target] = true; }

    void Start(const std::string& key);
    void Set(const std::string& setting, const std::string& value);
    void Load(const std::string& target, std::weak_ptr<AdNetworkReceiver> receiver);
    bool HasAd(const std::string& target);
    // Takes the target's ad (there may be none) and plays the display reports.
    void Show(const std::string& target, std::weak_ptr<AdNetworkReceiver> receiver);

    std::vector<AdNetworkCall> Calls() const { return m_Calls; }
    // The targets of the calls of one operation, in order.
    std::vector<std::string> CallsOf(const std::string& operation) const;
    int LoadsInFlight() const { return m_LoadsInFlight; }
    // Forgets the script, the ads, the calls and the loads in flight.
    void Reset();

private:
    struct Fetch;
    void FinishLoad(const std::string& target, std::weak_ptr<AdNetworkReceiver> receiver, bool ok, int code);
    void StartFetch(const AdLoadOutcome& outcome, const std::string& target, std::weak_ptr<AdNetworkReceiver> receiver);
    void EndFetch(Fetch* fetch, bool ok, int code);
    void PostAfterTurns(int turns, std::weak_ptr<AdNetworkReceiver> receiver, std::string target, bool ok, int code);

    std::string m_Network;
    AdLoadOutcome m_DefaultOutcome;
    std::deque<AdLoadOutcome> m_QueuedOutcomes;
    std::vector<std::string> m_DisplayReports;
    std::map<std::string, bool> m_Available;
    std::vector<AdNetworkCall> m_Calls;
    std::vector<std::unique_ptr<Fetch>> m_Fetches;
    int m_LoadsInFlight = 0;
    unsigned m_Generation = 0; // bumped by Reset: older reports are dropped
};

// The names of the networks whose clients the SDK's globals hold: the
// interstitial and banner networks, then the rewarded-video networks (the
// video mediation network first), then the audience network the banner
// mediation reaches.
inline constexpr const char* kAdNetworkNames[] = {"admob",  "applovin", "inmobi",   "millennial", "startapp", "chartboost",
                                                  "fyber",  "flurry",   "adcolony", "ruvovads",   "vungle",   "facebook"};
