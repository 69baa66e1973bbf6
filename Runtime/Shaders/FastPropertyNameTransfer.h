#pragma once
// A property name serializes as its text ("name", a string) and is interned
// on reading.
#include "Runtime/Core/Serialize/SerializeTraits.h"
#include "Runtime/Shaders/FastPropertyName.h"

template<>
struct SerializeTraits<FastPropertyName>
{
    static const char* GetTypeString() { return "FastPropertyName"; }
    template<class TransferFunction> static void Transfer(FastPropertyName& data, TransferFunction& transfer)
    {
        std::string text = data.IsValid() ? data.GetName() : "";
        transfer.Transfer(text, "name");
        if constexpr (TransferFunction::IsReading())
            data.Init(text.c_str());
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    static constexpr std::size_t kMinimumSize = 4;
};
