#pragma once
// GL buffer names share the external graphics allocation table with texture
// and surface names; buffers carry these top bits so the keys never collide.
#include <cstdint>

constexpr uint32_t kBufferMemoryTag = 0xC0000000u;
