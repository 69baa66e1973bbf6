#include "Sdk/ZoltkitCore/Testing/BannerTestSupport.h"

#include "Platform/Application/DeviceProfile.h"
#include "Runtime/Base/StringFormat.h"

void RecordingBannerReports::requestCompleted(HostView* adView, const std::optional<std::string>& name,
                                              const ViewRect& bounds)
{
    const char* view = !adView ? "-" : adView == expectedView ? "view" : "other";
    m_Lines.push_back(Format("completed %s %s %g,%g,%g,%g", view, name.value_or("-").c_str(), bounds.x, bounds.y,
                             bounds.width, bounds.height));
}

std::vector<std::string> RecordingBannerReports::Take()
{
    std::vector<std::string> lines;
    lines.swap(m_Lines);
    return lines;
}

void UseTabletDevice(bool tablet)
{
    DeviceProfile profile = GetDeviceProfile();
    profile.model = tablet ? "iPad4,1" : "iPhone7,2";
    SetDeviceProfile(profile);
}
