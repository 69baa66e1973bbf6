#pragma once
// A mesh tree's draw: a mesh intermediate renderer whose storage comes from
// its tree renderer's linear block allocator. Destroying one runs the
// destructor only; the storage goes when the allocator is reset. The tree
// renderer keeps these from render to render and hands them to the camera
// as nodes the camera does not own.
#include "Runtime/Core/Memory/LinearBlockAllocator.h"
#include "Runtime/Renderers/IntermediateRenderer.h"

#include <cstddef>

class TreeMeshIntermediateRenderer : public MeshIntermediateRenderer
{
public:
    static void* operator new(std::size_t size, LinearBlockAllocator& allocator) noexcept
    {
        return allocator.Allocate(size, alignof(TreeMeshIntermediateRenderer));
    }
    // Storage is never released one renderer at a time.
    static void operator delete(void*, LinearBlockAllocator&) {}
    static void operator delete(void*, std::size_t) {}

    // Layer, both shadow flags, lightmap index and a copy of the block as
    // this renderer's properties, hash recomputed.
    void SetupProperties(int layer, bool shadows, int lightmapIndex, const MaterialPropertyBlock& properties);
};
