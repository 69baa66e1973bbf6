#pragma once
// Test support: the kit's test player with the shell's downloads, the
// device online, the game server client pointed at a stand-in game server,
// and a recorder for the client's callbacks.
#include "Game/Data/ConnectionManager.h"
#include "Game/Data/Testing/ReplyRecorder.h"
#include "Game/Data/Testing/StandInGameServer.h"
#include "Game/Kit/Testing/KitPlayerTest.h"

class ConnectionTest : public KitPlayerTest
{
protected:
    void SetUp() override;
    // Lets go of what SetUp made, so a restarted run holds none of it.
    void TearDown() override;
    // Steps frames until the recorder has heard this many callbacks in all.
    bool WaitForReplies(size_t count, double seconds = 10.0);
    // Registers the client's current user; answers whether it succeeded.
    bool Register();
    // The logged lines that hold any of these texts.
    std::vector<std::string> LinesHolding(const std::vector<std::string>& texts) const;
    size_t LinesStartingWith(const std::string& prefix) const;

    StandInGameServer server;
    Ref<ConnectionManager> cm;
    Ref<DataTests::ReplyRecorder> recorder;
};
