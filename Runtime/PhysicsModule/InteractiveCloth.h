#pragma once
// The free-standing cloth (class 160): a mesh turned into a kit cloth in
// world space, stepped by the main scene at every fixed step, hanging from
// colliders, inflated by pressure and able to tear. Drawn by its game
// object's ClothRenderer.
#include <vector>

#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/PhysicsModule/Cloth.h"

class Collider;

struct ClothAttachment
{
    PPtr<Collider> m_Collider;
    bool m_TwoWayInteraction = false;
    bool m_Tearable = false;

    static const char* GetTypeString() { return "ClothAttachment"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Collider, "m_Collider");
        transfer.Transfer(m_TwoWayInteraction, "m_TwoWayInteraction");
        transfer.Transfer(m_Tearable, "m_Tearable");
    }
};

class InteractiveCloth : public Cloth
{
public:
    using Super = Cloth;
    static constexpr int kClassID = 160;

    InteractiveCloth(MemoryLabel label, ObjectCreationMode mode) : Cloth(label, mode) {}
    ~InteractiveCloth() override;
    static const char* GetTypeString() { return "InteractiveCloth"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void FixedUpdate() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void SetFriction(float value);
    void SetDensity(float value);
    void SetPressure(float value);
    void SetCollisionResponse(float value);
    void SetTearFactor(float value);
    void SetAttachmentTearFactor(float value);
    void SetAttachmentResponse(float value);
    float GetFriction() const { return m_Friction; }
    float GetDensity() const { return m_Density; }
    float GetPressure() const { return m_Pressure; }
    float GetCollisionResponse() const { return m_CollisionResponse; }
    float GetTearFactor() const { return m_TearFactor; }
    float GetAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    float GetAttachmentResponse() const { return m_AttachmentResponse; }
    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    bool IsTorn() const { return m_IsTorn; }

    // Hangs the cloth from the collider's shape (made on demand); false
    // without a shape or kit cloth.
    bool AttachToCollider(Collider* collider, bool tearable, bool twoWay);

    void SyncRenderBuffers() override;
    void PauseSimulation() override;
    void ResumeSimulation() override;
    void Create() override;

    float m_Friction = 0.5f;
    float m_Density = 1.0f;
    float m_Pressure = 0.0f;
    float m_CollisionResponse = 0.0f;
    float m_AttachmentTearFactor = 0.5f;
    float m_AttachmentResponse = 0.2f;
    float m_TearFactor = 0.0f;
    std::vector<ClothAttachment> m_AttachedColliders;

private:
    // A torn cloth is no longer closed: it loses its pressure until rebuilt.
    void NoteTearing();

    uint8_t m_IsTorn = 0;
    PPtr<Mesh> m_CreatedFromMesh;
};
