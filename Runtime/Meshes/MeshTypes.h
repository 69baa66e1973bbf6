#pragma once
// The records a mesh stores besides its vertex data: index runs, skin
// influences and blend shapes.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Objects/ConstantString.h"
#include "Runtime/Core/Serialize/CachedReader.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"
#include "Runtime/GfxDevice/BlendShapeData.h"

#include <type_traits>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A DynamicArray is stored as a "vector". With a pending resource-image
// request the stream holds only a count and an offset: the array then refers
// to the image's memory without copying and never frees it.
template<class T> struct SerializeTraits<DynamicArray<T>>
{
    static const char* GetTypeString() { return "vector"; }
    template<class TransferFunction> static void Transfer(DynamicArray<T>& data, TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsReading() && std::is_trivially_copyable_v<T>)
        {
            CachedReader& reader = transfer.GetCachedReader();
            if (reader.HasActiveResourceImage())
            {
                uint32_t count = 0;
                uint32_t offset = 0;
                reader.Read(count);
                reader.Read(offset);
                const void* bytes = reader.FetchResourceImageData(offset, std::size_t(count) * sizeof(T));
                reader.ClearActiveResourceImage();
                T* first = static_cast<T*>(const_cast<void*>(bytes));
                if (first != nullptr && reinterpret_cast<uintptr_t>(first) % alignof(T) == 0)
                    data.assign_external(first, first + count);
                else
                    data.clear_dealloc();
                return;
            }
        }
        transfer.TransferSTLStyleArray(data, 0);
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    static constexpr std::size_t kMinimumSize = 4;
};

// A run of the index buffer.
struct SubMesh
{
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    int topology = 0; // GfxPrimitiveType
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    AABB localAABB;

    static const char* GetTypeString() { return "SubMesh"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(firstByte, "firstByte");
        transfer.Transfer(indexCount, "indexCount");
        transfer.Transfer(topology, "topology");
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(localAABB, "localAABB");
    }
};
// The device's static batching reads the first byte as the record's first word.
static_assert(offsetof(SubMesh, firstByte) == 0);


struct BoneInfluence
{
    float weight[4] = {};
    int boneIndex[4] = {};

    static const char* GetTypeString() { return "BoneInfluence"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kWeights[] = {"weight[0]", "weight[1]", "weight[2]", "weight[3]"};
        static const char* const kBones[] = {"boneIndex[0]", "boneIndex[1]", "boneIndex[2]", "boneIndex[3]"};
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(weight[i], kWeights[i]);
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(boneIndex[i], kBones[i]);
    }
};

struct BoneInfluence2
{
    float weight[2] = {};
    int boneIndex[2] = {};
};

