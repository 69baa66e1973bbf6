#pragma once
// A network library's banner view: a host view that keeps what it was made
// with. A mediated ad carries the class name of the network that filled it
// and that network's ad bounds; the test standing for the library sets them
// before it reports the ad. Main thread.
#include "Platform/Application/Views/HostView.h"

#include <optional>
#include <string>

class AdNetworkBannerView : public HostView
{
public:
    AdNetworkBannerView(std::string network, std::string placement, const ViewRect& frame)
        : HostView(frame), m_Network(std::move(network)), m_Placement(std::move(placement))
    {
    }

    const std::string& Network() const { return m_Network; }
    const std::string& Placement() const { return m_Placement; }
    void SetFrame(const ViewRect& frame);

    std::optional<std::string> mediatedAdNetworkClassName;
    std::optional<ViewRect> mediatedAdViewBounds;
    // The interface orientation the banner lays itself out for.
    int orientation = 0;

private:
    std::string m_Network;
    std::string m_Placement;
};
