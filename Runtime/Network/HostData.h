#pragma once
// One game host of a master server's host list.
#include <string>
#include <vector>

struct HostData
{
    int usesNat = 0;
    std::string gameType;
    std::string gameName;
    int connectedPlayers = 0;
    int playerLimit = 0;
    std::vector<std::string> ipAddresses;
    int port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string extraColumnText;
};
