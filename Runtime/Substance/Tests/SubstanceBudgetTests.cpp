/*
 * Checks the hardware record that the substance system gives a material's kit handle, above all
 * the memory budget in it. Each test first generates the material and waits with Finish, so that a
 * linked handle exists. The budget is then changed through SetMemoryBudget and the effect is seen
 * in the handle's own record, in the material's cache size index or in the log.
 */
#include "Platform/ProceduralTextureKit/FailureInjection.h"
#include "Platform/ProceduralTextureKit/Testing/InjectedFailures.h"
#include "Runtime/Substance/Tests/SubstanceSystemFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>

namespace
{
namespace ptk = ProceduralTextureKit;
using PM = ProceduralMaterial;

// The record the material's kit handle holds now, as bytes.
std::array<std::uint8_t, sizeof(ptk::HardwareResources)> HandleResources(const PM& material)
{
    // A switch hands out the record it replaces, so a zeroed probe goes in to get the current one
    // out. The second switch puts that one back; without it the handle would be left with the
    // probe.
    ptk::HardwareResources probe{};
    ptk::HardwareResources held{};
    EXPECT_EQ(ptk::HandleSwitchHardware(material.GetLinkedHandle(), 0, &probe, &held, 0), ptk::kOK);
    EXPECT_EQ(ptk::HandleSwitchHardware(material.GetLinkedHandle(), 0, &held, nullptr, 0), ptk::kOK);
    std::array<std::uint8_t, sizeof(ptk::HardwareResources)> bytes;
    std::memcpy(bytes.data(), &held, bytes.size());
    return bytes;
}

std::uint32_t BudgetAt68(const std::array<std::uint8_t, sizeof(ptk::HardwareResources)>& bytes)
{
    // The lowest byte comes first: bytes 0, 0, 0, 4 give 4 << 24, which is 64 << 20.
    return std::uint32_t(bytes[68]) | std::uint32_t(bytes[69]) << 8 | std::uint32_t(bytes[70]) << 16 | std::uint32_t(bytes[71]) << 24;
}

TEST_F(SubstanceSystemTest, TheKitGetsProcessorZeroAndTheBudgetAtBytes68To71)
{
    PM& material = Material();
    system->RequestGeneration(material);
    Finish();
    // The only material of its link batch ends with its idle budget: index 4, one byte.
    const auto bytes = HandleResources(material);
    ASSERT_EQ(bytes.size(), 88u);
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        std::uint8_t expected = 0;
        if (i == 4)
            expected = 9;
        else if (i > 4 && i < 36)
            expected = 1;
        else if (i == 68)
            expected = 1;
        EXPECT_EQ(bytes[i], expected) << "byte " << i;
    }
}

TEST_F(SubstanceSystemTest, RaisingTheBudgetStepsThroughTheCacheSizes)
{
    PM& material = Material();
    system->RequestGeneration(material);
    Finish();
    struct Step
    {
        int processingSizeBefore;
        bool raise;
        int processingSizeAfter;
        std::uint32_t workingBudget;
    };
    // Each row sets its own starting index, so no row depends on the one before. Raising from 2
    // reaches 3, whose working budget is 0.
    const Step steps[] = {
        {0, false, 0, 64u << 20}, {0, true, 1, 128u << 20}, {1, true, 2, 256u << 20},
        {2, true, 3, 0},          {4, false, 4, 64u << 20}, // an index of one byte works with 64 MiB
    };
    for (const Step& step : steps)
    {
        material.SetProcessingCacheSize(step.processingSizeBefore);
        system->SetMemoryBudget(material, true, step.raise);
        EXPECT_EQ(material.GetProcessingCacheSize(), step.processingSizeAfter) << step.processingSizeBefore;
        EXPECT_EQ(BudgetAt68(HandleResources(material)), step.workingBudget) << step.processingSizeBefore;
    }
    system->SetMemoryBudget(material, false, false);
    EXPECT_EQ(BudgetAt68(HandleResources(material)), 1u);
}

TEST_F(SubstanceSystemTest, ARefusedBudgetSwitchIsLoggedAndKeepsTheRaise)
{
    PM& material = Material();
    system->RequestGeneration(material);
    Finish();
    material.SetProcessingCacheSize(0);
    // Armed only after the generation is finished, so the first switch counted is the one
    // SetMemoryBudget makes.
    ptk::FailNthCall(ptk::Operation::kHandleSwitchHardware, 1);
    LogCapture log;
    system->SetMemoryBudget(material, true, true);
    EXPECT_TRUE(LoggedText(log, "Failed to set substance memory budget")) << log.Text();
    // The index moved from 0 to 1 although the kit refused the record.
    EXPECT_EQ(material.GetProcessingCacheSize(), 1);
    // Here the switch is accepted and the start after it fails, which has a message of its own.
    ptk::FailNthCall(ptk::Operation::kHandleStart, 1);
    system->SetMemoryBudget(material, false, false);
    EXPECT_TRUE(LoggedText(log, "Failed to update substance memory budget")) << log.Text();
    KitTesting::DisarmInjectedFailures();
}
} // namespace
