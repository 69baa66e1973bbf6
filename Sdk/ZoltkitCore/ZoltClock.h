#pragma once
// The SDK's wall clock, in seconds since 1970: the system clock's reading at
// the start of the SDK's core, moved on by the time since start-up, which the
// headless player drives. Durations the SDK measures thus follow the player's
// clock. Outside a start it is the system clock. Any thread.
//
// The clock counts in steps of 10 microseconds. A stored date keeps
// microseconds but may read back one low (the store truncates); on whole
// steps the round trip is exact, so a date written and read back compares
// exactly with a later reading, for any origin.
#include <atomic>
#include <cstdint>

int64_t ZoltNowMicroseconds();
double ZoltNow();
inline constexpr int64_t kZoltClockStepMicroseconds = 10;
// Seconds since 1970 in microseconds, to the nearest step; and back.
int64_t ZoltMicrosecondsOf(double secondsSince1970);
double ZoltSecondsOf(int64_t microseconds);

// Where the SDK's clock stands on the system clock. Each start of the core
// (CreateZoltkitCoreGlobals) takes it, before any of the SDK's threads run;
// its stop forgets it.
struct ZoltClockOrigin
{
    std::atomic<bool> taken{false};
    int64_t wallMicroseconds = 0; // the system clock at the start
    double startupSeconds = 0.0; // the time since start-up then
};
void TakeZoltClockOrigin(ZoltClockOrigin& origin);
void ForgetZoltClockOrigin(ZoltClockOrigin& origin);
