#pragma once
// The published MurmurHash2 functions: the incremental 32-bit variant and
// the 64-bit one. Input words are read little-endian.
#include <cstddef>
#include <cstdint>

std::uint32_t MurmurHash2A(const void* data, size_t length, std::uint32_t seed);
std::uint64_t MurmurHash64A(const void* data, size_t length, std::uint64_t seed);
