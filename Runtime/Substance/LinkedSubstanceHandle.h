#pragma once
// The kit handle that the materials linked in one packing call share, with
// the linked data it was opened on and the number of materials using it.
#include "Platform/ProceduralTextureKit/KitTypes.h"

#include <cstddef>
#include <cstdint>

struct LinkedSubstanceHandle
{
    std::uint8_t* linkedData = nullptr;
    std::size_t linkedDataSize = 0;
    ProceduralTextureKit::Handle* handle = nullptr;
    int referenceCount = 0;
    // False when the data is a package's stored copy, which the package frees.
    bool ownsLinkedData = false;
};
