#pragma once
// Test support for the banner wrappers: a banner delegate that writes every
// report as one line ("completed <view> <name> x,y,w,h" with the view as
// "view", "other" or "-"), a root view controller whose view a wrapper may
// place banners in, and the device made a phone or a tablet.
#include "Platform/Application/Views/HostWindow.h"
#include "Platform/Application/DeviceProfile.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZOLTAdsProviders.h"

#include <memory>

#include <string>
#include <vector>

class RecordingBannerReports : public ZOLTAdsProvidersDelegate
{
public:
    // The view written as "view"; any other as "other".
    const HostView* expectedView = nullptr;

    void requestCompleted(HostView* adView, const std::optional<std::string>& name,
                          const ViewRect& mediatedAdViewBounds) override;
    void requestFailed() override { m_Lines.push_back("failed"); }
    void bannerTapped() override { m_Lines.push_back("tapped"); }
    void onBannerShow() override { m_Lines.push_back("show"); }
    void onBannerClose() override { m_Lines.push_back("close"); }

    std::vector<std::string> Take();

private:
    std::vector<std::string> m_Lines;
};

// A controller with a root view, handed out by the provider.
class BannerTestController : public HostViewController, public ZOLTRootViewController
{
public:
    uint32_t SupportedInterfaceOrientations() const override { return 2; }
    HostView* RootView() override { return &m_View; }
    void* get() override { return static_cast<HostViewController*>(this); }

private:
    HostView m_View{ViewRect{0, 0, 1024, 768}};
};

// Makes the device profile's model a tablet's or a phone's.
void UseTabletDevice(bool tablet);

// The SDK core made fresh, a phone, the reports and the controller; the
// device profile as it was afterwards.
class BannerTest : public ZoltkitCoreTest
{
protected:
    void SetUp() override
    {
        ZoltkitCoreTest::SetUp();
        m_Profile = GetDeviceProfile();
        UseTabletDevice(false);
    }
    void TearDown() override
    {
        SetDeviceProfile(m_Profile);
        ZoltkitCoreTest::TearDown();
    }

    DeviceProfile m_Profile;
    std::shared_ptr<RecordingBannerReports> m_Reports = std::make_shared<RecordingBannerReports>();
    std::shared_ptr<BannerTestController> m_Controller = std::make_shared<BannerTestController>();
};
