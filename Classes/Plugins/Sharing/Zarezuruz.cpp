/*
 * Turns a message, a link and a file into a share sheet or a compose sheet, and turns the sheet's
 * outcome into a message for the game. Files go through imageAtPath, which decodes them just to
 * learn whether they are pictures and how large. Presenting does not wait for an outcome: it
 * arrives later through the sheet's completion, which calls shareCallback on the shared instance.
 * The table of system activities ties both directions together, giving the types to hide for a
 * mask and the bit to report for a type. The mask and the custom activities must be set before
 * share runs, as it reads them while building the sheet.
 */
#include "Classes/Plugins/Sharing/Zarezuruz.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include "Classes/Plugins/Sharing/ZarezuruzShareText.h"
#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Image/ImageDecoding.h"
#include "Runtime/Image/TextureFormat.h"

namespace SharingPlugin
{
// The position in this table is part of the contract with the scripts, as it fixes the bit.
// Inserting or reordering entries would change the meaning of existing masks and reports, so a new
// type belongs at the end.
const std::array<const char*, 14> Zarezuruz::systemActivities = {
    kActivityTypePostToFacebook,
    kActivityTypePostToTwitter,
    kActivityTypePostToWeibo,
    kActivityTypeMessage,
    kActivityTypeMail,
    kActivityTypePrint,
    kActivityTypeCopyToPasteboard,
    kActivityTypeAssignToContact,
    kActivityTypeSaveToCameraRoll,
    "com.apple.UIKit.activity.AddToReadingList",
    "com.apple.UIKit.activity.PostToFlickr",
    "com.apple.UIKit.activity.PostToVimeo",
    "com.apple.UIKit.activity.TencentWeibo",
    "com.apple.UIKit.activity.AirDrop",
};

namespace
{
// Takes the decoded picture's size and its pixels, which the share keeps no further.
class SizeOnlyTarget final : public ImageDecodeTarget
{
public:
    // Called by the decoder once it knows the picture's size. It gets a view of m_Pixels to write
    // into, so this object must outlive the decoding.
    bool Prepare(int width, int height, int textureFormat, ImageReference& pixels) override
    {
        image = SharedImage{width, height};
        // The product is formed in size_t, so it is not limited to the range of int. The buffer
        // must have its final size before data() is taken below, since assign may move it. For 4 x
        // 2 pixels of 4 bytes that is 32 bytes in rows of 16.
        m_Pixels.assign(size_t(width) * size_t(height) * size_t(GetBytesFromTextureFormat(textureFormat)), 0);
        pixels = ImageReference(width, height, width * GetBytesFromTextureFormat(textureFormat), textureFormat, m_Pixels.data());
        return true;
    }
    std::optional<SharedImage> image;

private:
    std::vector<uint8_t> m_Pixels;
};

// False means the file could not be opened, and bytes is then left untouched. An empty file counts
// as read and gives empty bytes, which the decoders then have to turn down.
bool ReadSharedFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Stream buffer iterators copy raw bytes. Formatted reading would skip whitespace and so
    // damage binary data.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

ShareItem URLItem(const std::string& text, bool fileURL)
{
    ShareItem item;
    item.kind = ShareItem::Kind::URL;
    item.url = text;
    item.fileURL = fileURL;
    return item;
}

// Carries over the size alone; the decoded pixels are gone once imageAtPath returns.
ShareItem ImageItem(const SharedImage& image)
{
    ShareItem item;
    item.kind = ShareItem::Kind::Image;
    item.imageWidth = image.width;
    item.imageHeight = image.height;
    return item;
}
} // namespace

std::string SharedFilePath(const std::string& text)
{
    constexpr std::string_view kScheme = "file://";
    // compare clamps the count to the text's length, so a text shorter than the scheme, even an
    // empty one, is simply unequal and is returned unchanged.
    return text.compare(0, kScheme.size(), kScheme) == 0 ? text.substr(kScheme.size()) : text;
}

void Zarezuruz::prewarm() { LogPrintf("Zarezuruz initialized\n"); }

void Zarezuruz::addCustomActivity(const std::string& className)
{
    std::shared_ptr<ShareActivity> activity = MakeShareActivity(className);
    if (!activity)
    {
        LogPrintf("No class named %s could be found! Double check for typos!\n", className.c_str());
        return;
    }
    // The activities already kept are asked about the newcomer, so their IsEqual decides. On a
    // match the older instance stays and the new one is dropped.
    const bool kept = std::any_of(customActivities.begin(), customActivities.end(),
                                  [&](const std::shared_ptr<ShareActivity>& a) { return a->IsEqual(*activity); });
    if (!kept)
        customActivities.push_back(std::move(activity));
}

bool Zarezuruz::isFacebookConnected() const { return ComposeServiceAvailable(kServiceTypeFacebook); }

bool Zarezuruz::isTwitterConnected() const { return ComposeServiceAvailable(kServiceTypeTwitter); }

std::optional<SharedImage> Zarezuruz::imageAtPath(const std::string& path) const
{
    if (path.empty())
        return std::nullopt;
    std::string bytes;
    if (!ReadSharedFile(SharedFilePath(path), bytes))
        return std::nullopt;
    SizeOnlyTarget target;
    // JPEG is tried only if PNG fails. Both use the same target, and its size is returned only
    // after one of them has succeeded, so a size set by a decode that then failed does not get
    // out.
    if (DecodePNGImage(bytes.data(), bytes.size(), false, target) || DecodeJPEGImage(bytes.data(), bytes.size(), false, target))
        return target.image;
    return std::nullopt;
}

// The items go in as message, link, file. An empty link or file adds no item, but the message item
// is always there, even when empty.
void Zarezuruz::share(const std::string& message, const std::string& url, const std::string& file)
{
    ShareSheet sheet;
    ShareItem text;
    text.kind = ShareItem::Kind::Source;
    // The message is wrapped in a source object rather than added as fixed text, because what an
    // activity receives depends on its type.
    text.source = std::make_shared<ZarezuruzShareText>(message);
    sheet.items.push_back(std::move(text));
    if (!url.empty())
        sheet.items.push_back(URLItem(url, false));
    if (!file.empty())
    {
        const bool isURLText = file.compare(0, 4, "file") == 0;
        // The content decides, not the file's extension: whatever decodes becomes an image item,
        // and a missing or undecodable file is shared as a link to it.
        if (std::optional<SharedImage> image = imageAtPath(file))
            sheet.items.push_back(ImageItem(*image));
        else
            sheet.items.push_back(URLItem(isURLText ? file : "file://" + file, !isURLText));
    }
    sheet.applicationActivities = customActivities;
    // The mask is turned into a list here, so activityMask has to be set before this call.
    sheet.excludedActivityTypes = activiesToHide();
    // Captures nothing and goes through sharedInstance, since the sheet finishes after this call
    // has returned.
    sheet.completion = [](const std::string& type, bool completed) { sharedInstance().shareCallback(type, completed); };
    sheet.popoverSourceSet = true;
    sheet.animated = true;
    PresentShareSheet(std::move(sheet));
}

// Two names for one service: serviceType selects the composer, while activityType serves only to
// find the bit to report, 4 for Twitter and 2 for Facebook.
void Zarezuruz::postToService(const char* serviceType, const char* activityType, const std::string& message,
                              const std::string& url, const std::string& image)
{
    ComposeSheet sheet;
    sheet.serviceType = serviceType;
    // The pointer is captured, not the text, so activityType must stay valid until the sheet is
    // finished. Both callers pass constants.
    sheet.completion = [activityType](int result) {
        sharedInstance().shareCallback(activityType, result == ComposeSheet::Done);
    };
    sheet.initialText = message;
    if (!url.empty())
        sheet.attachments.push_back(URLItem(url, false));
    // Unlike in share, a file that is no picture is left out and not attached as a link. The empty
    // path needs no check here, as imageAtPath answers it with null.
    if (std::optional<SharedImage> picture = imageAtPath(image))
        sheet.attachments.push_back(ImageItem(*picture));
    sheet.animated = true;
    PresentComposeSheet(std::move(sheet));
}

void Zarezuruz::postToTwitter(const std::string& message, const std::string& url, const std::string& image)
{
    postToService(kServiceTypeTwitter, kActivityTypePostToTwitter, message, url, image);
}

void Zarezuruz::postToFacebook(const std::string& message, const std::string& url, const std::string& image)
{
    postToService(kServiceTypeFacebook, kActivityTypePostToFacebook, message, url, image);
}

std::vector<std::string> Zarezuruz::activiesToHide() const
{
    std::vector<std::string> hidden;
    // Starts at 1 because bit 0 stands for no system activity. With mask 6, i = 1 and i = 2 match
    // and give entries 0 and 1; bits above 14 are not looked at.
    for (size_t i = 1; i <= systemActivities.size(); ++i)
        if (activityMask & (1 << i))
            hidden.emplace_back(systemActivities[i - 1]);
    return hidden;
}

int Zarezuruz::activityTypeToRuvovInt(const std::string& activityType) const
{
    // The comparison is by text, as one side is a std::string, so a type with equal characters
    // matches wherever it is stored.
    const auto it = std::find(systemActivities.begin(), systemActivities.end(), activityType);
    // AirDrop is at index 13 and gives 1 << 14 = 16384. The fallback 1 cannot clash with a table
    // entry, whose lowest value is 2.
    return it == systemActivities.end() ? 1 : 1 << (int(it - systemActivities.begin()) + 1);
}

void Zarezuruz::shareCallback(const std::string& activityType, bool completed)
{
    if (completed)
        sendMessageToGameObject("Zarezuruz", "Completed", std::to_string(activityTypeToRuvovInt(activityType)));
    else
        sendMessageToGameObject("Zarezuruz", "Cancelled", "");
}

void Zarezuruz::sendMessageToGameObject(const std::string& objectName, const std::string& method, const std::string& message)
{
    // Logged before it is handed to the queue, so the log shows the report even before the scene
    // object has received it.
    LogPrintf("Ruvov message to %s: %s (%s)\n", objectName.c_str(), method.c_str(), message.c_str());
    SendMessageToGameObject(objectName.c_str(), method.c_str(), message.c_str());
}
} // namespace SharingPlugin
