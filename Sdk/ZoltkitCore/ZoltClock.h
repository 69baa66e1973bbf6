#pragma once
// The SDK's wall clock, in seconds since 1970: the system clock's reading at
// the start of the SDK's core, moved on by the time since start-up, which the
// headless player drives. Durations the SDK measures thus follow the player's
// clock. Outside a start it is the system clock. Any thread.
#include <atomic>

double ZoltNow();

// Where the SDK's clock stands on the system clock. Each start of the core
// (CreateZoltkitCoreGlobals) takes it, before any of the SDK's threads run;
// its stop forgets it.
struct ZoltClockOrigin
{
    std::atomic<bool> taken{false};
    double wallSeconds = 0.0;    // the system clock at the start
    double startupSeconds = 0.0; // the time since start-up then
};
void TakeZoltClockOrigin(ZoltClockOrigin& origin);
void ForgetZoltClockOrigin(ZoltClockOrigin& origin);
