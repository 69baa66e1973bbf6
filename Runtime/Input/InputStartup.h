#pragma once
// The input start (after the graphics) and the player's input cleanup:
// the touch table's slots free, the accelerometer queue empty; the start
// also sets the input frame counter to 1.
void InitInput();
void CleanupInput();
