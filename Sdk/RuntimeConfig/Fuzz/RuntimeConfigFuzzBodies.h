#pragma once
// Fuzz body of the level-data descriptor: read, it announces only non-empty
// texts. A failed check traps.
#include "Sdk/RuntimeConfig/ZOLTRuntimeConfigImpl.h"

#include <cstddef>
#include <cstdint>
#include <string>

inline void FuzzGldDescriptor(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ZoltGldDescriptor descriptor;
    if (!ReadGldDescriptor(text, descriptor))
        return;
    for (const std::optional<std::string>* member : {&descriptor.gldVersion, &descriptor.gldBundleLocation})
        if (*member && (*member)->empty())
            __builtin_trap();
}
