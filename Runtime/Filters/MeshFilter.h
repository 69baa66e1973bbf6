#pragma once
// Holds the mesh of a game object and hands it to the object's mesh
// renderer (exactly that class; skinned renderers keep their own) and to its
// mesh particle emitter.
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/Component.h"

class Mesh;

class MeshFilter : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 33;

    MeshFilter(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    static const char* GetTypeString() { return "MeshFilter"; }
    static void RegisterClass();
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    void SetSharedMesh(PPtr<Mesh> mesh);
    // This filter's own copy of its mesh, made on first request.
    Mesh* GetInstantiatedMesh();
    void SetInstantiatedMesh(Mesh* mesh);
    // Gives the mesh renderer and the mesh particle emitter the filter's
    // mesh when they hold another.
    void AssignMeshToRenderer();

    // The mesh particle emitter (this class ID and the classes derived from
    // it) lives in a module above; that module installs how its mesh
    // reference is read and set.
    static constexpr int kMeshParticleEmitterClassID = 87;
    struct MeshParticleEmitterAccess
    {
        PPtr<Mesh> (*getMesh)(Ruvov::Component& emitter) = nullptr;
        void (*setMesh)(Ruvov::Component& emitter, PPtr<Mesh> mesh) = nullptr;
    };
    static void SetMeshParticleEmitterAccess(const MeshParticleEmitterAccess& access);

private:
    PPtr<Mesh> m_Mesh;
};
