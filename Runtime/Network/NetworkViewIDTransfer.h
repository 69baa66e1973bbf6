#pragma once
// A view ID serializes as "NetworkViewID": "m_ID" and "m_Type", each
// "unsigned int". The level prefix is not stored: a loaded scene ID takes
// the prefix of the level that loads it.
#include "Runtime/Core/Serialize/SerializeTraits.h"
#include "Runtime/Network/NetworkViewID.h"

template<>
struct SerializeTraits<NetworkViewID>
{
    static const char* GetTypeString() { return "NetworkViewID"; }
    template<class TransferFunction> static void Transfer(NetworkViewID& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.id, "m_ID");
        transfer.Transfer(data.type, "m_Type");
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    static constexpr std::size_t kMinimumSize = 8;
};
