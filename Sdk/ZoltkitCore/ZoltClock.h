#pragma once
// The SDK's wall clock, in seconds since 1970: the system clock's reading at
// the first call, moved on by the time since start-up, which the headless
// player drives. Durations the SDK measures thus follow the player's clock.
// Any thread.
double ZoltNow();
