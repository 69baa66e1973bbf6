#pragma once
// Test support: the SDK core's globals made fresh for each test (through
// their ordered place), a home folder for the user defaults, the manual
// clock, and the log captured.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Sdk/ZoltkitCore/ZoltServiceParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ZoltkitCoreTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the runner's work and main-thread blocks until none is left.
    static void Drain();
    // Moves the SDK's clock on.
    static void AdvanceSeconds(double seconds);
    // The user-defaults keys of the life-cycle manager removed.
    static void ClearLifeCycleDefaults();

    std::unique_ptr<LogCapture> m_Log;
};

// A configuration that sets up: its "global" section and the given sections.
ZoltJson MakeZoltConfiguration(const ZoltJson& sections = ZoltJson::object());
