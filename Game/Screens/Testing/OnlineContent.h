#pragma once
// Test support: the game played online in a test program, against loopback
// stand-ins of the game's, the SDK's and the content servers: the shipped
// content built with its addresses naming them, and the SDK's native entries
// registered while a test wants them.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Game/Data/Testing/StandInGameServer.h"
#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"

struct OnlineServers
{
    StandInGameServer game;
    ZoltTestServer sdk;
    ZoltTestServer content;
};

// Where the content server holds the map's configuration.
inline constexpr const char* kOnlineMapConfigPath = "/com.brenvik.classroom/map/config.json.txt";

// Copies the shipped content to `work`/Content with every address naming the
// stand-ins, lets `editSdk` change the SDK's settings ("zolt_ios.json") and
// builds it into `work`/Bundle. False, with the builder's output, when the
// build fails.
bool BuildOnlineBundle(const std::string& work, const OnlineServers& servers, std::string& output,
                       const std::function<void(nlohmann::json& sdk)>& editSdk = {});
std::string OnlineBundlePath(const std::string& work);

// The content server's answers every online run needs: the connection probe
// and the map's configuration as shipped.
void AnswerPingAndMapConfig(ZoltTestServer& content);

// While enabled, the script runtime's internal calls include the SDK's
// native entries, as in the player program; off, tests after it in the same
// program keep the fakes they install. The call area is added once a process.
void EnableSdkNativeSide(bool enabled);

// The file's text; empty when it cannot be read.
std::string FileText(const std::string& path);
