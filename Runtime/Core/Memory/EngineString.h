#pragma once
// The engine's strings: characters of EngineString live under label 55,
// those of TempString in the calling thread's temporary memory (label 78).
#include "Runtime/Core/Memory/StlAllocator.h"

#include <string>

using EngineString = std::basic_string<char, std::char_traits<char>, StlAllocator<char, kMemString>>;
using TempString = std::basic_string<char, std::char_traits<char>, StlAllocator<char, kMemTempAlloc>>;
