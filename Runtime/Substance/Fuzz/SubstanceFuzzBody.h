#pragma once
// One fuzz input: the stored form of a substance archive, procedural
// material or procedural texture read and woken the way loading does, then
// destroyed. Needs the procedural-material classes started.
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"

#include <cstddef>
#include <cstdint>
#include <vector>

inline void FuzzSubstanceObject(int classID, const std::uint8_t* data, std::size_t size)
{
    // A stored object is never empty (the reader is given no block to read).
    if (size == 0)
        return;
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    ByteSource reader(std::vector<unsigned char>(data, data + size), 64);
    BinaryReadTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedReader().InitRead(reader, 0, size);
    object->VirtualTransfer(transfer);
    transfer.GetCachedReader().End();
    object->AwakeFromLoadThreaded();
    object->AwakeFromLoad(kDidLoadFromDisk);
    if (classID == ProceduralTexture::kClassID)
        static_cast<ProceduralTexture*>(object)->UploadToGfxDevice();
    DestroySingleObject(object);
}
