#include "Platform/Application/ShareSheets.h"

#include <algorithm>
#include <map>
#include "Platform/Application/DeviceProfile.h"

namespace
{
struct PresentedSheets
{
    std::optional<ShareSheet> share;
    std::optional<ComposeSheet> compose;
    std::map<std::string, ShareActivityFactory> activityClasses;
};
PresentedSheets& Sheets()
{
    static PresentedSheets& sheets = *new PresentedSheets;  // never destroyed, like the system's own
    return sheets;
}
} // namespace

void PresentShareSheet(ShareSheet sheet) { Sheets().share = std::move(sheet); }

void PresentComposeSheet(ComposeSheet sheet) { Sheets().compose = std::move(sheet); }

bool ComposeServiceAvailable(const std::string& serviceType)
{
    const std::vector<std::string>& services = GetDeviceProfile().composeServices;
    return std::find(services.begin(), services.end(), serviceType) != services.end();
}

const ShareSheet* PresentedShareSheet() { return Sheets().share ? &*Sheets().share : nullptr; }

const ComposeSheet* PresentedComposeSheet() { return Sheets().compose ? &*Sheets().compose : nullptr; }

namespace
{
void EndShareSheet(const std::string& activityType, bool completed)
{
    std::optional<ShareSheet> sheet = std::move(Sheets().share);
    Sheets().share.reset();
    if (sheet && sheet->completion)
        sheet->completion(activityType, completed);
}
} // namespace

void CompleteShareSheet(const std::string& activityType) { EndShareSheet(activityType, true); }

void CancelShareSheet() { EndShareSheet("", false); }

void FinishComposeSheet(ComposeSheet::Result result)
{
    std::optional<ComposeSheet> sheet = std::move(Sheets().compose);
    Sheets().compose.reset();
    if (sheet && sheet->completion)
        sheet->completion(result);
}

void RegisterShareActivityClass(const std::string& className, ShareActivityFactory factory)
{
    Sheets().activityClasses[className] = std::move(factory);
}

std::shared_ptr<ShareActivity> MakeShareActivity(const std::string& className)
{
    const auto it = Sheets().activityClasses.find(className);
    return it == Sheets().activityClasses.end() ? nullptr : it->second();
}
