#pragma once
// A mesh's blend shapes: per-shape vertex offsets, shapes as runs of them,
// and named channels whose frames are consecutive shapes with rising full
// weights. Read by the skinning jobs, so it sits beside them.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Objects/ConstantString.h"

#include <cstdint>
#include <string>
#include <vector>

struct BlendShapeVertex
{
    Vector3f vertex;
    Vector3f normal;
    Vector3f tangent;
    uint32_t index = 0;

    static const char* GetTypeString() { return "BlendShapeVertex"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(vertex, "vertex");
        transfer.Transfer(normal, "normal");
        transfer.Transfer(tangent, "tangent");
        transfer.Transfer(index, "index");
    }
};

struct MeshBlendShape
{
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;

    static const char* GetTypeString() { return "MeshBlendShape"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(hasNormals, "hasNormals");
        transfer.Transfer(hasTangents, "hasTangents");
        transfer.Align();
    }
};

struct MeshBlendShapeChannel
{
    ConstantString name;
    uint32_t nameHash = 0;
    int frameIndex = 0;
    int frameCount = 0;

    static const char* GetTypeString() { return "MeshBlendShapeChannel"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        std::string text(name.c_str());
        transfer.Transfer(text, "name");
        if constexpr (TransferFunction::IsReading())
            name.Assign(text.c_str(), kMemGeometry);
        transfer.Transfer(nameHash, "nameHash");
        transfer.Transfer(frameIndex, "frameIndex");
        transfer.Transfer(frameCount, "frameCount");
    }
};

struct BlendShapeData
{
    DynamicArray<BlendShapeVertex> vertices = DynamicArray<BlendShapeVertex>(kMemDynamicArray);
    DynamicArray<MeshBlendShape> shapes = DynamicArray<MeshBlendShape>(kMemDynamicArray);
    std::vector<MeshBlendShapeChannel> channels;
    DynamicArray<float> fullWeights = DynamicArray<float>(kMemDynamicArray);

    // Empties all four: the arrays free what they own; the channel names
    // are released and the channel list keeps its capacity.
    void Clear();

    // The channel's name; "" for an index outside the channels.
    const char* GetChannelName(int index) const;
    // The lowest channel index with this exact name (or stored hash); -1 when none.
    int GetChannelIndexByName(const char* name) const;
    int GetChannelIndexByNameHash(uint32_t hash) const;

    static const char* GetTypeString() { return "BlendShapeData"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(vertices, "vertices");
        transfer.Transfer(shapes, "shapes");
        transfer.Transfer(channels, "channels");
        transfer.Transfer(fullWeights, "fullWeights");
    }
};
