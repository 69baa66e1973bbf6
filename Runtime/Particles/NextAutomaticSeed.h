#pragma once
// The process-wide counter behind automatic seeds: it starts at 4919 and
// every call answers the next value, so each reseed of a generator whose
// system has no seed of its own draws a different one.
#include <cstdint>

std::uint32_t NextAutomaticSeed();
