#pragma once
// A camera's own skybox material. The skybox is a unit cube about the
// camera drawn after the opaque queues with every pass of the material:
// six passes draw one face each through the dynamic buffer, any other count
// draws the whole cube per pass with the position as texture coordinate.
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"

class Camera;
namespace Ruvov
{
class Material;
}

class Skybox : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 45;

    Skybox(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static const char* GetTypeString() { return "Skybox"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    Ruvov::Material* GetCustomSkybox() const;
    void SetCustomSkybox(Ruvov::Material* material);

    PPtr<Ruvov::Material> m_CustomSkybox;

protected:
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

// Nothing without a material; the device matrices are put back afterwards.
void DrawSkybox(Ruvov::Material* material, Camera& camera);
