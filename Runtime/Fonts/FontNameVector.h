#pragma once
// A list of family names whose storage counts against the font label.
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Core/Memory/StlAllocator.h"

#include <vector>

using FontNameVector = std::vector<EngineString, StlAllocator<EngineString, kMemFont>>;
