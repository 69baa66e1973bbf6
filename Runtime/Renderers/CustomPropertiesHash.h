#pragma once
// The hash a renderer keeps of its custom property block: MurmurHash2A of
// the block's value buffer, so that equal values can be told apart cheaply.
#include <cstdint>

class MaterialPropertyBlock;

std::uint32_t HashCustomProperties(const MaterialPropertyBlock& block);
