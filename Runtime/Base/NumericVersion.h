#pragma once
// Engine version text as a number that orders versions: one nibble each for
// major tens, major units, minor, fix, release kind and three build digits.
// "4.6.5f1" gives 0x04658001.
#include <cstdint>
#include <string_view>

std::uint32_t GetNumericVersion(std::string_view version);
