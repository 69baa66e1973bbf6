#pragma once
// Standard CRC-32 (reflected polynomial 0xEDB88320), computed in three steps
// so that data spread over blocks can be covered piece by piece.
#include <cstddef>
#include <cstdint>

uint32_t CRC32Init();
uint32_t CRC32Update(uint32_t crc, const void* data, size_t length);
uint32_t CRC32Finish(uint32_t crc);
