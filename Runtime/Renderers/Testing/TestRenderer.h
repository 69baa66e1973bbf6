#pragma once
// A concrete renderer for tests: its local bounds are set by the test, and
// it counts the calls the renderer base and the culls make on it.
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

    void Render(int subsetIndex, const ChannelAssigns&) override { renderedSubsets.push_back(subsetIndex); }
    void UpdateLocalAABB() override
    {
        ++localAABBUpdates;
        m_TransformInfo.localAABB = bounds;
    }
    void UpdateRenderer() override
    {
        updateOrder.push_back(this);
        Super::UpdateRenderer();
    }
    void RendererBecameVisible() override
    {
        ++becameVisible;
        Super::RendererBecameVisible();
    }
    void RendererBecameInvisible() override
    {
        ++becameInvisible;
        Super::RendererBecameInvisible();
    }
    // Changes the local bounds and tells the base, as real renderers do.
    void SetBounds(const AABB& box)
    {
        bounds = box;
        BoundsChanged();
    }

    AABB bounds{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
    int localAABBUpdates = 0;
    int becameVisible = 0;
    int becameInvisible = 0;
    std::vector<int> renderedSubsets;
    // Shared by every test renderer: the order UpdateAllRenderers visited them.
    static inline std::vector<TestRenderer*> updateOrder;
};
