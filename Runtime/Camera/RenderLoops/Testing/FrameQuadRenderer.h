#pragma once
// A renderer drawing a unit square in its x-y plane from one shared buffer,
// for whole frames on the OpenGL ES device.
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Renderers/Renderer.h"

inline VBO* gFrameQuad = nullptr;

class FrameQuadRenderer : public Renderer
{
public:
    using Super = Renderer;
    static constexpr int kClassID = 228; // free in the engine class table
    FrameQuadRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}
    static const char* GetTypeString() { return "FrameQuadRenderer"; }
    static void RegisterClass() { RegisterObjectClass<FrameQuadRenderer>("FrameQuadRenderer", false); }
    int GetClassIDVirtual() const override { return kClassID; }
    void UpdateLocalAABB() override { m_TransformInfo.localAABB = AABB{{0, 0, 0}, {0.5f, 0.5f, 0.01f}}; }
    void Render(int, const ChannelAssigns& channels) override
    {
        if (gFrameQuad != nullptr)
            gFrameQuad->DrawSubMesh(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    }
};
