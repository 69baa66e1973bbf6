/*
 * Keeps the map from placement ID to owning adapter, in a single router stored in the custom-event
 * globals. The pointers are not owned, so adapters must unregister before they go.
 */
#include "Sdk/CustomEvents/MillennialInterstitialRouter.h"

#include "Sdk/CustomEvents/CustomEventsGlobals.h"

#include <mutex>

MillennialInterstitialRouter& MillennialInterstitialRouter::instance()
{
    CustomEventsGlobals& globals = GetCustomEventsGlobals();
    // The lock covers making the router, not the later use of its map.
    std::lock_guard<std::mutex> guard(globals.millennialRouterMutex);
    std::unique_ptr<MillennialInterstitialRouter>& router = globals.millennialRouter;
    if (!router)
        router = std::make_unique<MillennialInterstitialRouter>();
    return *router;
}

// Null means the placement is free.
MillennialCustomEventInter* MillennialInterstitialRouter::eventForApid(const std::string& apid) const
{
    auto found = m_Events.find(apid);
    return found == m_Events.end() ? nullptr : found->second;
}

void MillennialInterstitialRouter::unregisterEvent(MillennialCustomEventInter* event, const std::string& apid)
{
    auto found = m_Events.find(apid);
    if (found != m_Events.end() && found->second == event)
        m_Events.erase(found);
}
