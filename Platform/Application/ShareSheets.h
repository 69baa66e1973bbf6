#pragma once
// The host's stand-in for the system's share sheet and its compose sheets
// for social services. Nothing is drawn: a presented sheet is recorded with
// its items, excluded activity types and application activities until a
// test completes it with an activity type or cancels it, which runs the
// sheet's completion handler on the calling (main) thread and dismisses it.
// A compose sheet's service is available when the device profile lists it
// in "composeServices". Activity classes are made by name from a registry,
// as the system's class lookup would. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The system's activity types.
inline constexpr const char* kActivityTypePostToFacebook = "com.apple.UIKit.activity.PostToFacebook";
inline constexpr const char* kActivityTypePostToTwitter = "com.apple.UIKit.activity.PostToTwitter";
inline constexpr const char* kActivityTypePostToWeibo = "com.apple.UIKit.activity.PostToWeibo";
inline constexpr const char* kActivityTypeMessage = "com.apple.UIKit.activity.Message";
inline constexpr const char* kActivityTypeMail = "com.apple.UIKit.activity.Mail";
inline constexpr const char* kActivityTypePrint = "com.apple.UIKit.activity.Print";
inline constexpr const char* kActivityTypeCopyToPasteboard = "com.apple.UIKit.activity.CopyToPasteboard";
inline constexpr const char* kActivityTypeAssignToContact = "com.apple.UIKit.activity.AssignToContact";
inline constexpr const char* kActivityTypeSaveToCameraRoll = "com.apple.UIKit.activity.SaveToCameraRoll";
// The social services of the compose sheets.
inline constexpr const char* kServiceTypeFacebook = "com.apple.social.facebook";
inline constexpr const char* kServiceTypeTwitter = "com.apple.social.twitter";

// An item that answers per activity: what a placeholder shows and what the chosen activity gets.
class ActivityItemSource
{
public:
    virtual ~ActivityItemSource() = default;
    virtual std::string PlaceholderItem() const = 0;
    virtual std::string ItemForActivityType(const std::string& activityType) const = 0;
};

// An application's own share activity.
class ShareActivity
{
public:
    virtual ~ShareActivity() = default;
    virtual std::string ActivityType() const = 0;
    // Identity unless a class says otherwise.
    virtual bool IsEqual(const ShareActivity& other) const { return this == &other; }
};

struct ShareItem
{
    enum class Kind { Source, URL, Image };
    Kind kind = Kind::URL;
    std::shared_ptr<const ActivityItemSource> source;  // Source
    std::string url;                                   // URL: the absolute text
    bool fileURL = false;                              // URL: made from a file-system path
    int imageWidth = 0, imageHeight = 0;               // Image
};

struct ShareSheet
{
    std::vector<ShareItem> items;
    std::vector<std::shared_ptr<ShareActivity>> applicationActivities;
    std::vector<std::string> excludedActivityTypes;
    bool popoverSourceSet = false;  // a source view for the popover presentation
    bool animated = false;
    // The chosen activity's type (empty when cancelled) and whether it completed.
    std::function<void(const std::string& activityType, bool completed)> completion;
};

struct ComposeSheet
{
    enum Result { Cancelled = 0, Done = 1 };
    std::string serviceType;
    std::string initialText;
    std::vector<ShareItem> attachments;  // URLs and images
    bool animated = false;
    std::function<void(int result)> completion;
};

void PresentShareSheet(ShareSheet sheet);
void PresentComposeSheet(ComposeSheet sheet);
bool ComposeServiceAvailable(const std::string& serviceType);

// Null when no sheet of that kind is on screen.
const ShareSheet* PresentedShareSheet();
const ComposeSheet* PresentedComposeSheet();
// The player picks the activity (completed) or dismisses the sheet.
void CompleteShareSheet(const std::string& activityType);
void CancelShareSheet();
void FinishComposeSheet(ComposeSheet::Result result);

using ShareActivityFactory = std::function<std::shared_ptr<ShareActivity>()>;
void RegisterShareActivityClass(const std::string& className, ShareActivityFactory factory);
// A new instance of the class of that name; null when there is no such class.
std::shared_ptr<ShareActivity> MakeShareActivity(const std::string& className);

// The sheets on screen and the registered activity classes; owned by the
// platform's services.
struct PresentedSheets
{
    std::optional<ShareSheet> share;
    std::optional<ComposeSheet> compose;
    std::map<std::string, ShareActivityFactory> activityClasses;
};
// The platform services' one (see PlatformServices.h).
PresentedSheets& GetPresentedSheets();
