#pragma once
// Zarezuruz: the sharing plug-in's script side, on the scene object that
// must be named "Zarezuruz". It shares a message, a link and a picture or
// file through the system's share sheet, or posts them through the Facebook
// or Twitter compose sheet, and hears back through Completed (the service's
// bit as decimal text) and Cancelled, which it passes to eventReceiver
// ("OnCompleted", "OnCancelled", no receiver required) and to the two
// delegates. Only the phone player reaches the native side; elsewhere a
// share only writes its log line and both checks answer false.
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"

// One bit per service: the completion report and the mask of services to hide.
enum class ZarezuruzPlatform : int32_t
{
    Custom = 1,
    Facebook = 2,
    Twitter = 4,
    Weibo = 8,
    Message = 16,
    Mail = 32,
    Print = 64,
    Copy = 128,
    AssignToContact = 256,
    SaveToCameraRoll = 512,
    ReadingList = 1024,
    Flickr = 2048,
    Vimeo = 4096,
    TencentWeibo = 8192,
    AirDrop = 16384,
};

class Zarezuruz : public DivivUvozev::MonoBehaviour
{
public:
    using String = Ref<System::String>;
    using CompletedCallback = DivivUvozev::Events::RuvovActionOf<ZarezuruzPlatform>;

    String message;
    String url;
    int32_t platformsToHide = 0;
    System::ArrayOf<String> customPlatforms;
    Ref<DivivUvozev::GameObject> eventReceiver;
    Ref<CompletedCallback> onCompleted;
    Ref<DivivUvozev::Events::RuvovAction> onCancelled;

    void Start();
    void Prewarm();
    // Empty or null names are not sent.
    void AddCustomPlatform(String platformClass);
    bool isFacebookConnected();
    bool isTwitterConnected();

    // The message and url fields, no file, platformsToHide.
    void Share() { Share(message, url, nullptr, platformsToHide); }
    void Share(String msg, String filePath) { Share(std::move(msg), nullptr, std::move(filePath), platformsToHide); }
    void Share(String msg, String link, String filePath) { Share(std::move(msg), std::move(link), std::move(filePath), platformsToHide); }
    // A link without "http://" and a file without "file://" get it in front.
    void Share(String msg, String link, String filePath, int32_t platforms);

    void PostToTwitter() { PostToTwitter(message, url, nullptr); }
    void PostToTwitter(String msg) { PostToTwitter(std::move(msg), nullptr, nullptr); }
    void PostToTwitter(String msg, String imagePath) { PostToTwitter(std::move(msg), nullptr, std::move(imagePath)); }
    void PostToTwitter(String msg, String link, String imagePath);
    void PostToFacebook() { PostToFacebook(message, url, nullptr); }
    void PostToFacebook(String msg) { PostToFacebook(std::move(msg), nullptr, nullptr); }
    void PostToFacebook(String msg, String imagePath) { PostToFacebook(std::move(msg), nullptr, std::move(imagePath)); }
    void PostToFacebook(String msg, String link, String imagePath);

    // url unchanged when it begins with prefix (letter case counts), else prefix + url.
    static String AddPrefix(String prefix, String url);

    // A text that is not a decimal integer raises FormatException.
    void Completed(String platformAsInt);
    void Cancelled();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Zarezuruz>& b);
};
