#pragma once
// EngineString fields serialize as "string": a 32-bit length, the bytes
// (zero bytes included) and padding to 4, like std::string.
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"

template<>
struct SerializeTraits<EngineString>
{
    static const char* GetTypeString() { return "string"; }
    template<class TransferFunction> static void Transfer(EngineString& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data, 0x1);
        transfer.Align();
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    static constexpr std::size_t kMinimumSize = 4;
};
