// The SDK's wall clock across starts of its core.
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZoltClock.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <chrono>

namespace
{
double SystemNow()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

constexpr double kSlack = 5.0; // seconds the test itself may take

class ZoltClockTest : public ZoltkitCoreTest
{
};

// Within a start, the SDK's now follows the player's clock; a start after
// the player's clock began again (a second run in the process) is at the
// system clock's now again, not the first start's origin moved back.
TEST_F(ZoltClockTest, EachStartOfTheCoreTakesTheClockAgain)
{
    const double started = SystemNow();
    EXPECT_NEAR(ZoltNow(), started, kSlack);
    AdvanceSeconds(600.0);
    EXPECT_NEAR(ZoltNow(), started + 600.0, kSlack) << "durations follow the player's clock";

    DestroyZoltkitCoreGlobals();
    SetManualTimeSinceStartup(0.0);
    CreateZoltkitCoreGlobals();
    EXPECT_NEAR(ZoltNow(), SystemNow(), kSlack);
    AdvanceSeconds(30.0);
    EXPECT_NEAR(ZoltNow(), SystemNow() + 30.0, kSlack);
}

// Outside a start of the core there is no origin: the system clock.
TEST_F(ZoltClockTest, WithoutACoreItIsTheSystemClock)
{
    DestroyZoltkitCoreGlobals();
    AdvanceSeconds(600.0);
    EXPECT_NEAR(ZoltNow(), SystemNow(), kSlack);
    CreateZoltkitCoreGlobals();
}
} // namespace
