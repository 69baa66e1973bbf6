#pragma once
// A joint with an anchor point on each body: m_Anchor in the own
// transform's space, m_ConnectedAnchor in the connected transform's space
// (world space without a connected rigidbody). Body frames carry no scale,
// so the anchors are scaled by each transform's lossy scale when built.
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Physics2D/Joint2D.h"

class AnchoredJoint2D : public Joint2D
{
public:
    using Super = Joint2D;
    static constexpr int kClassID = 229;

    AnchoredJoint2D(MemoryLabel label, ObjectCreationMode mode) : Joint2D(label, mode) {}
    static const char* GetTypeString() { return "AnchoredJoint2D"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void CheckConsistency() override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Each stores the point (a non-finite one as the origin) and rebuilds an
    // existing joint.
    virtual void SetAnchor(const Vector2f& anchor);
    virtual void SetConnectedAnchor(const Vector2f& anchor);

    Vector2f m_Anchor{0.0f, 0.0f};
    Vector2f m_ConnectedAnchor{0.0f, 0.0f};

protected:
    // The anchors scaled into the two body frames.
    Vector2f ScaledAnchor() const;
    Vector2f ScaledConnectedAnchor() const;
};

template<class TransferFunction> void AnchoredJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor");
}
