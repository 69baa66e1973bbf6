/*
 * Keeps the sheets on screen in the record that GetPresentedSheets answers, with one slot for a
 * share sheet and one for a compose sheet. Presenting fills a slot, replacing a sheet still in it
 * without running that sheet's completion; finishing empties the slot and then runs the
 * completion.
 */
#include "Platform/Application/ShareSheets.h"

#include <algorithm>
#include "Platform/Application/DeviceProfile.h"

void PresentShareSheet(ShareSheet sheet) { GetPresentedSheets().share = std::move(sheet); }

void PresentComposeSheet(ComposeSheet sheet) { GetPresentedSheets().compose = std::move(sheet); }

bool ComposeServiceAvailable(const std::string& serviceType)
{
    const std::vector<std::string>& services = GetDeviceProfile().composeServices;
    return std::find(services.begin(), services.end(), serviceType) != services.end();
}

// The pointer goes into the slot itself, so it must not be kept once the sheet is finished or
// another is presented.
const ShareSheet* PresentedShareSheet() { return GetPresentedSheets().share ? &*GetPresentedSheets().share : nullptr; }

const ComposeSheet* PresentedComposeSheet() { return GetPresentedSheets().compose ? &*GetPresentedSheets().compose : nullptr; }

namespace
{
void EndShareSheet(const std::string& activityType, bool completed)
{
    std::optional<ShareSheet> sheet = std::move(GetPresentedSheets().share);
    // Moving from an optional leaves it engaged, so the slot needs this reset. It comes before the
    // completion, which may then present a new sheet without losing it.
    GetPresentedSheets().share.reset();
    if (sheet && sheet->completion)
        sheet->completion(activityType, completed);
}
} // namespace

void CompleteShareSheet(const std::string& activityType) { EndShareSheet(activityType, true); }

void CancelShareSheet() { EndShareSheet("", false); }

void FinishComposeSheet(ComposeSheet::Result result)
{
    std::optional<ComposeSheet> sheet = std::move(GetPresentedSheets().compose);
    GetPresentedSheets().compose.reset();
    if (sheet && sheet->completion)
        sheet->completion(result);
}

void RegisterShareActivityClass(const std::string& className, ShareActivityFactory factory)
{
    GetPresentedSheets().activityClasses[className] = std::move(factory);
}

std::shared_ptr<ShareActivity> MakeShareActivity(const std::string& className)
{
    const auto it = GetPresentedSheets().activityClasses.find(className);
    return it == GetPresentedSheets().activityClasses.end() ? nullptr : it->second();
}
