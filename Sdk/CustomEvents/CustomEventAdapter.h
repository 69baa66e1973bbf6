#pragma once
// What the custom-event adapters share: their class name (the first word of
// their log lines), their network's client, and themselves as the client's
// receiver, which the client drops once the adapter is gone. Main thread.
#include "Sdk/Vendors/AdNetworkClient.h"
#include "Sdk/Vendors/MediationCustomEvent.h"
#include "Sdk/ZoltkitCore/ZOLTService.h"

#include <memory>
#include <string>

class CustomEventAdapter : public ZOLTService,
                           public AdNetworkReceiver,
                           public std::enable_shared_from_this<CustomEventAdapter>
{
public:
    void AdReport(const std::string&, const std::string&) override {}

protected:
    CustomEventAdapter(const char* className, const char* network) : m_ClassName(className), m_Network(network) {}

    AdNetworkClient& client() const;
    std::weak_ptr<AdNetworkReceiver> receiver() { return weak_from_this(); }
    AdNetworkError loadError(int code) const { return AdNetworkLoadError(m_Network, code); }
    // "<class> <report>": every library report is logged before it is passed on.
    void logReport(const std::string& report) const;

private:
    const char* m_ClassName;
    const char* m_Network;
};

// Each adapter made by its class name, as the mediation library makes it.
void RegisterCustomEventsClasses();
