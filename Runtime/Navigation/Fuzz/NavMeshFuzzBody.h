#pragma once
// One fuzz input: a NavMesh's stored form, read, built into its live mesh
// and destroyed. Needs the navigation classes started.
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Navigation/NavMesh.h"

#include <cstddef>
#include <cstdint>
#include <vector>

inline void FuzzNavMeshInput(const std::uint8_t* data, std::size_t size)
{
    // A stored object is never empty (the reader is given no block to read).
    if (size == 0)
        return;
    auto* navMesh = static_cast<NavMesh*>(Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ByteSource reader(std::vector<unsigned char>(data, data + size), 64);
    BinaryReadTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedReader().InitRead(reader, 0, size);
    navMesh->VirtualTransfer(transfer);
    transfer.GetCachedReader().End();
    navMesh->AwakeFromLoad(kDidLoadFromDisk);
    DestroySingleObject(navMesh);
}
