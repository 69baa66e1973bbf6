#pragma once
// Builds mip levels 1 and up of a full mip chain in place from level 0, by
// bilinear halving; volumes also average pairs of slices. Each level holds
// its depth slices one after the other, the next level right behind.
#include <cstdint>

void CreateMipMap(uint8_t* data, int width, int height, int depth, int format);
