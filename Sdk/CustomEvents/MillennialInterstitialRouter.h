#pragma once
// One per process: which Millennial Media interstitial adapter currently
// owns each placement ID, so two adapters never fetch for one placement.
class MillennialCustomEventInter;

#include <map>
#include <string>

class MillennialInterstitialRouter
{
public:
    // The single router, made on first use under a lock.
    static MillennialInterstitialRouter& instance();

    MillennialCustomEventInter* eventForApid(const std::string& apid) const;
    // Maps the placement to the adapter, replacing any entry.
    void registerEvent(MillennialCustomEventInter* event, const std::string& apid) { m_Events[apid] = event; }
    // Removes the entry only when it maps the placement to that adapter.
    void unregisterEvent(MillennialCustomEventInter* event, const std::string& apid);

    const std::map<std::string, MillennialCustomEventInter*>& events() const { return m_Events; }

private:
    std::map<std::string, MillennialCustomEventInter*> m_Events;
};
