#pragma once
// MD5 digest in the engine's platform call shape, served by nettle.
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kMD5DigestLength = 16;

// Writes kMD5DigestLength bytes to digest; always answers 1.
int ComputeMD5(const void* data, size_t length, uint8_t* digest);
// The digest as 32 lower-case hexadecimal digits.
std::string MD5HexString(const void* data, size_t length);
