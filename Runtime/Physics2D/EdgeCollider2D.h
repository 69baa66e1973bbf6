#pragma once
// An open polyline. The installed library's chains collide on one side
// only, so the line becomes one two-sided edge shape per segment.
#include <vector>

#include "Runtime/Physics2D/Collider2D.h"

class EdgeCollider2D : public Collider2D
{
public:
    using Super = Collider2D;
    static constexpr int kClassID = 68;
    // Points closer than this (squared) to the previous kept point merge.
    static constexpr float kMergeDistanceSquared = 5.0249997e-5f;

    EdgeCollider2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}
    static const char* GetTypeString() { return "EdgeCollider2D"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void ResetToDefaultSetup() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void Create(Rigidbody2D* ignore) override;
    // False (nothing changes) with fewer than two points.
    bool SetPoints(const Vector2f* points, int count);

    std::vector<Vector2f> m_Points;
};
