#pragma once
// A fading ribbon behind a moving object: the transform's world position
// recorded at most once a frame (newest first, farther than a minimum
// distance from the last), each point living a fixed time, drawn from the
// object to the oldest point through a five-colour table.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Fonts/StripVertices.h"
#include "Runtime/Renderers/Renderer.h"

#include <deque>

class TrailRenderer : public Renderer
{
public:
    using Super = Renderer;
    static constexpr int kClassID = 96;
    static constexpr int kColorCount = 5;

    TrailRenderer(MemoryLabel label, ObjectCreationMode mode);
    static const char* GetTypeString() { return "TrailRenderer"; }
    static void RegisterClass();
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // "OnTransformChanged": a position is considered at the next update.
    void TransformChanged();

    const std::deque<Vector3f>& GetPoints() const { return m_Points; }
    const MinMaxAABB& GetBounds() const { return m_Bounds; }

    // Stored fields.
    float m_Time = 0.0f;
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
    ColorRGBA32 m_Colors[kColorCount];
    float m_MinVertexDistance = 0.0f;
    bool m_Autodestruct = false;

private:
    void GrowBounds(const Vector3f& point);

    std::deque<Vector3f> m_Points; // newest first
    std::deque<float> m_Times;
    bool m_NeedsSample = false;
    bool m_Armed = false;
    MinMaxAABB m_Bounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    LineParameters m_Parameters;
};
