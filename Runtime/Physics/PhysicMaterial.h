#pragma once
// The asset that gives 3D shapes their friction and bounce. Each awake
// material mirrors its values into one kit material of the main scene,
// whose index colliders hand to their shapes; the manager's default
// material is also copied into kit material 0.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/NamedObject.h"

namespace PhysicsKit
{
class Material;
struct MaterialDesc;
}

class PhysicMaterial : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 134;

    PhysicMaterial(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~PhysicMaterial() override;
    static const char* GetTypeString() { return "PhysicMaterial"; }
    static void RegisterClass();
    // Class callback: the old field name of bounciness.
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    bool MainThreadCleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // The kit description of the current values (restitution clamped).
    PhysicsKit::MaterialDesc BuildKitDesc() const;
    int GetMaterialIndex() const { return m_MaterialIndex; }
    PhysicsKit::Material* GetKitMaterial() const { return m_KitMaterial; }
    // Used by the manager around a scene re-creation.
    void SetKitMaterial(PhysicsKit::Material* material, int index);
    void UpdateAnisotropy();
    void CopyToDefaultMaterial();

    Vector3f frictionDirection2{0.0f, 0.0f, 0.0f};
    int frictionCombine = 0;
    int bounceCombine = 0;
    float dynamicFriction = 0.4f;
    float staticFriction = 0.4f;
    float bounciness = 0.0f;
    float dynamicFriction2 = 0.0f;
    float staticFriction2 = 0.0f;

private:
    int m_MaterialIndex = -1;
    PhysicsKit::Material* m_KitMaterial = nullptr;
};
