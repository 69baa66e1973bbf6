/*
 * Prepares a bundle whose server addresses point at local test servers, and switches the SDK's
 * native calls on or off for the process. The build copies the shipped content, rewrites two JSON
 * files in the copy and runs the bundle builder on it. The servers must already have their
 * addresses, since these are baked into the bundle.
 */
#include "Game/Screens/Testing/OnlineContent.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "Game/Kit/Testing/KitBundles.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Sdk/Bridge/ZoltBridgeInternalCalls.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace
{
// Read by both callbacks each time they run, so one registered area serves both states.
bool s_SdkNativeSide = false;

void RegisterSdkNativeSide()
{
    if (s_SdkNativeSide)
        RegisterZoltBridgeInternalCalls();
}
std::vector<std::string> CheckSdkNativeSide()
{
    return s_SdkNativeSide ? CheckZoltBridgeInternalCalls() : std::vector<std::string>{};
}
} // namespace

std::string FileText(const std::string& path)
{
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

std::string OnlineBundlePath(const std::string& work) { return (fs::path(work) / "Bundle").string(); }

bool BuildOnlineBundle(const std::string& work, const OnlineServers& servers, std::string& output,
                       const std::function<void(json& sdk)>& editSdk)
{
    const fs::path content = fs::path(work) / "Content";
    fs::copy(RUVOV_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path configPath = content / "Configuration/ios/config.json";
    // An unreadable file gives an empty text, on which parse throws, so the build does not go on
    // with blank settings.
    json config = json::parse(FileText(configPath.string()));
    config["gameServerAddress"] = servers.game.BaseAddress();
    config["gameServerProbeAddress"] = servers.game.BaseAddress();
    config["s3CloudFrontDomain"] = servers.content.URL("");
    config["pingAddress"] = servers.content.URL("/ping");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // builder reads it.
    std::ofstream(configPath) << config.dump(2);
    const fs::path sdkPath = content / "StreamingAssets/zolt_ios.json";
    json sdk = json::parse(FileText(sdkPath.string()));
    // This entry takes the bare host, while the domain below takes a URL ending in a slash.
    sdk["configurationFetcher"]["config"]["serverDomain"] = servers.sdk.Host();
    sdk["gameLevelData"]["domain"] = servers.sdk.URL("/");
    if (editSdk)
        editSdk(sdk);
    std::ofstream(sdkPath) << sdk.dump(2);
    return BuildKitBundle(content.string(), OnlineBundlePath(work), output);
}

void AnswerPingAndMapConfig(ZoltTestServer& content)
{
    content.Answer("/ping", 200, "ok");
    content.Answer(kOnlineMapConfigPath, 200, FileText(RUVOV_CONTENT_DIR "/Configuration/map/config.json"));
}

void EnableSdkNativeSide(bool enabled)
{
    static bool areaAdded = false;
    if (!areaAdded)
        AddInternalCallArea({&RegisterSdkNativeSide, &CheckSdkNativeSide});
    areaAdded = true;
    // Changes only the flag; it takes effect when the callbacks next run, so enable it before
    // registering the internal calls.
    s_SdkNativeSide = enabled;
}
