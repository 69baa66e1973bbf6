#pragma once
// A GUID serializes as "GUID": "data[0]" to "data[3]", each "unsigned int".
// GUIDs order by their words compared as unsigned values, first word first.
#include "Runtime/Base/GUID.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"

template<>
struct SerializeTraits<GUID>
{
    static const char* GetTypeString() { return "GUID"; }
    template<class TransferFunction> static void Transfer(GUID& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.data[0], "data[0]");
        transfer.Transfer(data.data[1], "data[1]");
        transfer.Transfer(data.data[2], "data[2]");
        transfer.Transfer(data.data[3], "data[3]");
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    static constexpr std::size_t kMinimumSize = 16;
};

inline bool GUIDLess(const GUID& a, const GUID& b)
{
    for (int i = 0; i < 4; ++i)
        if (a.data[i] != b.data[i])
            return a.data[i] < b.data[i];
    return false;
}
