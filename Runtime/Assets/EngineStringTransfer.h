#pragma once
// SerializeTraits<EngineString> is declared with the other traits.
#include "Runtime/Core/Serialize/SerializeTraits.h"
