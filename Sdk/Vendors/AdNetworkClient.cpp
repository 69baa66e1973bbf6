/*
 * Records the calls made to an ad network and plays scripted results back through the main run
 * loop, so a receiver hears of them on a later turn and not from inside Load or Show. A load
 * either posts its result directly or fetches content first; both ways meet in PostAfterTurns and
 * FinishLoad. The posted blocks hold the client and the receiver weakly and carry the generation
 * they were made in, which is how a reset or a destroyed client silences them. The client must be
 * owned by a shared_ptr, or weak_from_this gives nothing to lock and no report arrives.
 */
#include "Sdk/Vendors/AdNetworkClient.h"

#include "Classes/Ruvov/URLConnection.h"
#include "Platform/Application/RunLoop.h"

#include <algorithm>

// One content fetch of a load; the connection reports on the main thread.
struct AdNetworkClient::Fetch : URLConnectionDelegate
{
    // A plain pointer is enough: the owner holds the fetch in m_Fetches until its connection has
    // ended.
    AdNetworkClient* owner = nullptr;
    std::string target;
    std::weak_ptr<AdNetworkReceiver> receiver;
    int status = 0;
    std::unique_ptr<URLConnection> connection;

    void DidReceiveResponse(URLConnection&, const URLResponse& response) override { status = response.statusCode; }
    void DidFailWithError(URLConnection&, const std::string&) override { owner->EndFetch(this, false, status); }
    void DidFinishLoading(URLConnection&) override { owner->EndFetch(this, status == 200, status); }
};

namespace
{
// The block runs on the turn `turns` turns from now (the next one for 1 or less).
void PostOnTurn(int turns, RunLoop::Block block)
{
    // Each turn reposts the block with one turn less. With 3, the first turn reposts with 2, the
    // second with 1, and the block itself runs on the third.
    if (turns <= 1)
        return GetMainRunLoop().Post(std::move(block));
    GetMainRunLoop().Post([turns, block = std::move(block)]() mutable { PostOnTurn(turns - 1, std::move(block)); });
}
} // namespace

AdNetworkClient::AdNetworkClient(std::string network) : m_Network(std::move(network)) {}

AdNetworkClient::~AdNetworkClient() = default;

void AdNetworkClient::Start(const std::string& key) { m_Calls.push_back({"start", key, {}}); }

void AdNetworkClient::Set(const std::string& setting, const std::string& value)
{
    m_Calls.push_back({"set", setting, value});
}

void AdNetworkClient::Load(const std::string& target, std::weak_ptr<AdNetworkReceiver> receiver)
{
    m_Calls.push_back({"load", target, {}});
    AdLoadOutcome outcome = m_DefaultOutcome;
    if (!m_QueuedOutcomes.empty())
    {
        outcome = std::move(m_QueuedOutcomes.front());
        m_QueuedOutcomes.pop_front();
    }
    ++m_LoadsInFlight;
    // A scripted failure wins over a content URL: nothing is fetched. When a fetch is made, the
    // outcome's turns are not used, and the result comes on the turn after the fetch ends.
    if (!outcome.contentURL.empty() && !outcome.fails)
        return StartFetch(outcome, target, std::move(receiver));
    PostAfterTurns(outcome.turns, std::move(receiver), target, !outcome.fails, outcome.errorCode);
}

void AdNetworkClient::StartFetch(const AdLoadOutcome& outcome, const std::string& target,
                                 std::weak_ptr<AdNetworkReceiver> receiver)
{
    auto fetch = std::make_unique<Fetch>();
    fetch->owner = this;
    fetch->target = target;
    fetch->receiver = std::move(receiver);
    URLRequest request;
    request.url = outcome.contentURL;
    request.timeoutInterval = 30;
    Fetch* raw = fetch.get();
    // Stored before the connection is made, since EndFetch ignores a fetch it can't find in this
    // list.
    m_Fetches.push_back(std::move(fetch));
    raw->connection = std::make_unique<URLConnection>(request, raw);
}

void AdNetworkClient::EndFetch(Fetch* fetch, bool ok, int code)
{
    // Found by address. A fetch already taken out of the list is ignored, so one load can't be
    // finished twice.
    auto found = std::find_if(m_Fetches.begin(), m_Fetches.end(), [fetch](const auto& f) { return f.get() == fetch; });
    if (found == m_Fetches.end())
        return;
    // Taken over before the erase, which would otherwise destroy the fetch and its connection in
    // the middle of the connection's callback.
    std::shared_ptr<Fetch> ended(std::move(*found));
    m_Fetches.erase(found);
    PostAfterTurns(1, ended->receiver, ended->target, ok, code);
    // The connection is inside its own report now: it goes on the next turn.
    GetMainRunLoop().Post([ended] {});
}

void AdNetworkClient::PostAfterTurns(int turns, std::weak_ptr<AdNetworkReceiver> receiver, std::string target, bool ok,
                                     int code)
{
    std::weak_ptr<AdNetworkClient> weak = weak_from_this();
    const unsigned generation = m_Generation;
    PostOnTurn(turns, [weak, receiver, target, ok, code, generation] {
        std::shared_ptr<AdNetworkClient> self = weak.lock();
        // After a reset this skips the whole of FinishLoad, not just the report: a stale load
        // would otherwise take the count from 0 to -1 and bring its ad back.
        if (self && self->m_Generation == generation)
            self->FinishLoad(target, receiver, ok, code);
    });
}

void AdNetworkClient::FinishLoad(const std::string& target, std::weak_ptr<AdNetworkReceiver> receiver, bool ok, int code)
{
    // The count and the ad are settled before the receiver is looked at. A load whose receiver is
    // gone still ends and leaves its ad available, and a receiver that calls HasAd from AdLoaded
    // already gets true.
    --m_LoadsInFlight;
    if (ok)
        m_Available[target] = true;
    std::shared_ptr<AdNetworkReceiver> alive = receiver.lock();
    if (!alive)
        return;
    if (ok)
        alive->AdLoaded(target);
    else
        alive->AdLoadFailed(target, code);
}

bool AdNetworkClient::HasAd(const std::string& target)
{
    m_Calls.push_back({"hasAd", target, {}});
    // A lookup with find, so that asking about an unknown target adds no entry.
    auto found = m_Available.find(target);
    return found != m_Available.end() && found->second;
}

void AdNetworkClient::Show(const std::string& target, std::weak_ptr<AdNetworkReceiver> receiver)
{
    m_Calls.push_back({"show", target, {}});
    // The ad is gone at the call, before the first display report is played.
    m_Available.erase(target);
    std::weak_ptr<AdNetworkClient> weak = weak_from_this();
    // Fixed at the call, like the report names copied into the blocks below: a later
    // SetDisplayReports changes only later displays.
    const unsigned generation = m_Generation;
    // Each report on a turn of its own, in order.
    for (size_t i = 0; i < m_DisplayReports.size(); ++i)
        PostOnTurn(int(i) + 1, [weak, receiver, target, generation, report = m_DisplayReports[i]] {
            std::shared_ptr<AdNetworkClient> self = weak.lock();
            if (!self || self->m_Generation != generation)
                return;
            if (std::shared_ptr<AdNetworkReceiver> alive = receiver.lock())
                alive->AdReport(report, target);
        });
}

std::vector<std::string> AdNetworkClient::CallsOf(const std::string& operation) const
{
    std::vector<std::string> targets;
    for (const AdNetworkCall& call : m_Calls)
        if (call.operation == operation)
            targets.push_back(call.target);
    return targets;
}

void AdNetworkClient::Reset()
{
    // Blocks already posted stay in the run loop, so they are made stale here instead of being
    // removed.
    ++m_Generation;
    m_DefaultOutcome = {};
    m_QueuedOutcomes.clear();
    m_DisplayReports.clear();
    m_Available.clear();
    m_Calls.clear();
    m_Fetches.clear();
    m_LoadsInFlight = 0;
}
