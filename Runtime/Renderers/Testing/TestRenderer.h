#pragma once
// A concrete renderer for tests: its local bounds are set by the test, and
// it counts the calls the renderer base makes on it.
#include <vector>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Renderers/Renderer.h"

class TestRenderer : public Renderer
{
public:
    using Super = Renderer;
    static constexpr int kClassID = 226; // free in the engine class table

    TestRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}
    static const char* GetTypeString() { return "TestRenderer"; }
    static void RegisterClass() { RegisterObjectClass<TestRenderer>("TestRenderer", false); }
    int GetClassIDVirtual() const override { return kClassID; }
    using Renderer::MakeSortingKey;

    void Render(int, const ChannelAssigns&) override {}
    void UpdateLocalAABB() override
    {
        ++localAABBUpdates;
        m_TransformInfo.localAABB = bounds;
    }
    void UpdateRenderer() override { updateOrder.push_back(this); }

    AABB bounds{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
    int localAABBUpdates = 0;
    // Shared by every test renderer: the order UpdateAllRenderers visited them.
    static inline std::vector<TestRenderer*> updateOrder;
};
