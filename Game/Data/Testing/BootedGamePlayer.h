#pragma once
// Benchmark support: the test player booted on the engine's test bundle with
// the game's images loaded and the game's statics fresh, in temporary
// folders, shut down on destruction.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Player/Testing/TestPlayer.h"

class BootedGamePlayer
{
public:
    BootedGamePlayer();
    ~BootedGamePlayer();
    bool Booted() const { return m_Booted; }

private:
    LogCapture m_Quiet;
    TempFolder m_Home;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    bool m_Booted = false;
};
