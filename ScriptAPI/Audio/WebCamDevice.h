#pragma once
// A camera device's record: its name and whether it faces the user.
#include "Platform/ScriptRuntime/String.h"

#include <cstdint>

namespace DivivUvozev
{
struct WebCamDevice
{
    Ref<System::String> m_Name;
    int32_t m_Flags = 0; // bit 0: faces the user

    Ref<System::String> name() const { return m_Name; }
    bool isFrontFacing() const { return (m_Flags & 1) != 0; }
};
} // namespace DivivUvozev
