#pragma once
// A polyline drawn as a flat ribbon facing the camera, its width and colour
// running from the first point to the last; the points are world or local
// positions. Rebuilt into the device's dynamic buffer at every draw.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Fonts/StripVertices.h"
#include "Runtime/Renderers/Renderer.h"

#include <vector>

class LineRenderer : public Renderer
{
public:
    using Super = Renderer;
    static constexpr int kClassID = 120;

    LineRenderer(MemoryLabel label, ObjectCreationMode mode);
    static const char* GetTypeString() { return "LineRenderer"; }
    static void RegisterClass();
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // A negative count is an error and counts as 0.
    void SetVertexCount(int count);
    int GetVertexCount() const { return int(m_Positions.size()); }
    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    void SetWidth(float start, float end);
    void SetColors(const ColorRGBAf& start, const ColorRGBAf& end);
    const LineParameters& GetParameters() const { return m_Parameters; }
    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool world);
    bool IsVisible() const { return m_Visible; }

private:
    void DrawPoints(const Vector3f* points, int count, const ChannelAssigns& channels);

    std::vector<Vector3f> m_Positions;
    LineParameters m_Parameters;
    bool m_UseWorldSpace = true;
};
