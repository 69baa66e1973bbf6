#pragma once
// SHA-1 of a byte range as 40 lower-case hexadecimal digits; names disk-cache
// entries.
#include <cstddef>
#include <string>

void SHA1ToHexString(std::string& out, const void* data, size_t length);
