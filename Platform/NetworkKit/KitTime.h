#pragma once
// The kit's clock in milliseconds: the player's time since start-up, so a
// settable clock moves it too.
#include <cstdint>

std::uint64_t GetKitTimeMS();
// Yields (0) or sleeps the calling thread.
void KitSleep(unsigned milliseconds);
