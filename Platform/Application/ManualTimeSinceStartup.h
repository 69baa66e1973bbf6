#pragma once
// Test and headless-player hook of GetTimeSinceStartup: while a manual clock
// is set, GetTimeSinceStartup answers its value instead of the system clock,
// so frames of any length run without sleeping. Any thread.

// Starts (or moves) the manual clock at `seconds`.
void SetManualTimeSinceStartup(double seconds);
// Moves the manual clock on by `seconds`; starts it at the system clock's
// current reading when none is set.
void AdvanceManualTimeSinceStartup(double seconds);
// Back to the system clock.
void ClearManualTimeSinceStartup();
// The manual clock's value, when one is set.
bool GetManualTimeSinceStartup(double& seconds);
