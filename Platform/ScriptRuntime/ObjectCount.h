#pragma once
// How many script objects the runtime has made (instances, boxes, strings,
// arrays, lists, delegates), for tests that check a path allocates none.
#include <cstddef>

namespace ScriptRuntime
{
std::size_t ScriptObjectsMade();
} // namespace ScriptRuntime
