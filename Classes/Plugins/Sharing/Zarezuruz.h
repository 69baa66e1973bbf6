#pragma once
// The sharing plug-in's native object, one of the shell's services: it builds the
// system's share sheet (message, link, picture or file) or a compose sheet
// for Facebook or Twitter, presents it, and reports the outcome to the
// scene object "Zarezuruz" as "Completed" with the service's bit ("%d") or
// "Cancelled" with the empty text, through the plug-in message queue.
// Bit i + 1 of a report or of the mask of hidden services stands for the
// system activity at index i; any other activity reports 1. Main thread.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "Platform/Application/ShareSheets.h"

namespace SharingPlugin
{
struct SharedImage
{
    int width = 0;
    int height = 0;
};

class Zarezuruz
{
public:
    // The shell's instance (ShellServices).
    static Zarezuruz& sharedInstance();

    void prewarm();
    // A new instance of the named activity class, kept unless an equal one is kept already.
    void addCustomActivity(const std::string& className);
    bool isFacebookConnected() const;
    bool isTwitterConnected() const;

    void share(const std::string& message, const std::string& url, const std::string& file);
    void postToTwitter(const std::string& message, const std::string& url, const std::string& image);
    void postToFacebook(const std::string& message, const std::string& url, const std::string& image);
    void shareCallback(const std::string& activityType, bool completed);
    // Null for the empty text and for data that is not a picture.
    std::optional<SharedImage> imageAtPath(const std::string& path) const;
    std::vector<std::string> activiesToHide() const;
    int activityTypeToRuvovInt(const std::string& activityType) const;
    void sendMessageToGameObject(const std::string& objectName, const std::string& method, const std::string& message);

    int activityMask = 0;
    static const std::array<const char*, 14> systemActivities;
    std::vector<std::shared_ptr<ShareActivity>> customActivities;

private:
    void postToService(const char* serviceType, const char* activityType, const std::string& message,
                       const std::string& url, const std::string& image);
};

// The file-system path a "file://" URL text names; any other text is a path already.
std::string SharedFilePath(const std::string& text);
} // namespace SharingPlugin
