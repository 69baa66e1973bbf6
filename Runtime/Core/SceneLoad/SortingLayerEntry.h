#pragma once
// One sorting layer: renderers and canvases store its unique ID; user ID 0
// (and unique ID 0) is the default layer.
#include "Runtime/Core/Serialize/SerializeTraits.h"

#include <cstdint>
#include <string>

struct SortingLayerEntry
{
    std::string name;
    std::uint32_t userID = 0;
    std::uint32_t uniqueID = 0;
    bool locked = false;   // not serialized

    static const char* GetTypeString() { return "SortingLayerEntry"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(userID, "userID");
        transfer.Transfer(uniqueID, "uniqueID");
        transfer.Align();
    }
};
