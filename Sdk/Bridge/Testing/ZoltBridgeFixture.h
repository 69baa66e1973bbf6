#pragma once
// Test support: the SDK started fresh through its start-up place for each
// test, the shell's player functions replaced by a recording stand-in (the
// pause), a home folder, the manual clock and the log captured; the direct
// callback's calls recorded.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Classes/Testing/PlayerFunctionsHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ZoltBridgeTest : public testing::Test
{
public:
    static void RecordDirectCall(const char* method, const char* param);

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the SDK's background work and main-thread blocks until none is left.
    static void Drain();
    // "method(param)" for each direct call, in order.
    static std::vector<std::string>& DirectCalls();
    static int StandInPauseState();

    // The engine's functions with the pause recorded instead.
    static AppShellPlayerFunctions StandInPlayerFunctions();

    std::unique_ptr<LogCapture> m_Log;
    std::unique_ptr<PlayerFunctionsHost> m_Host;
};
