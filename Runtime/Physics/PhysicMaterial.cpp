/*
 * Turns the friction and bounce fields into a kit description and keeps the matching kit material
 * in step with them. AwakeFromLoad does the work: it creates or updates the kit material, then
 * sets its anisotropy, then passes the result on if this is the manager's default material. The
 * kit material belongs to the main scene and is released through it, so cleanup has to come before
 * that scene is released.
 */
#include "Runtime/Physics/PhysicMaterial.h"

#include <algorithm>
#include <string>

#include "Platform/PhysicsKit/Scene.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace
{
// Length of frictionDirection2 under which the direction counts as unset.
constexpr float kIsotropicBelow = 0.1f;
}

// In a destructor the call resolves to this class's version. If cleanup already ran, the pointer
// is null and nothing is released twice.
PhysicMaterial::~PhysicMaterial() { MainThreadCleanup(); }

void PhysicMaterial::RegisterClass() { RegisterObjectClass<PhysicMaterial>("PhysicMaterial", false); }

// Data saved under the old spelling still lands in bounciness.
void PhysicMaterial::InitializeClass() { RegisterFieldRename("PhysicMaterial", "bouncyness", "bounciness"); }

template<class TransferFunction> void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(dynamicFriction, "dynamicFriction", TransferMetaFlags(0x800));
    transfer.Transfer(staticFriction, "staticFriction", TransferMetaFlags(0x800));
    transfer.Transfer(bounciness, "bounciness", TransferMetaFlags(0x800));
    transfer.Transfer(frictionCombine, "frictionCombine");
    transfer.Transfer(bounceCombine, "bounceCombine");
    transfer.Transfer(frictionDirection2, "frictionDirection2", TransferMetaFlags(0x200000));
    transfer.Transfer(dynamicFriction2, "dynamicFriction2");
    transfer.Transfer(staticFriction2, "staticFriction2");
}

void PhysicMaterial::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void PhysicMaterial::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void PhysicMaterial::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void PhysicMaterial::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void PhysicMaterial::Reset()
{
    Super::Reset();
    frictionCombine = 0;
    bounceCombine = 0;
    dynamicFriction = 0.4f;
    staticFriction = 0.4f;
    bounciness = 0.0f;
    dynamicFriction2 = 0.0f;
    staticFriction2 = 0.0f;
    frictionDirection2 = Vector3f(0.0f, 0.0f, 0.0f);
}

PhysicsKit::MaterialDesc PhysicMaterial::BuildKitDesc() const
{
    PhysicsKit::MaterialDesc desc;
    desc.dynamicFriction = dynamicFriction;
    desc.staticFriction = staticFriction;
    // Only the description is clamped: a bounciness of 1.5 reaches the kit as 1 while the field
    // keeps 1.5.
    desc.restitution = std::clamp(bounciness, 0.0f, 1.0f);
    desc.dynamicFrictionV = dynamicFriction2;
    desc.staticFrictionV = staticFriction2;
    // A placeholder direction with the anisotropic flag off; UpdateAnisotropy sets the real
    // direction and flag afterwards.
    desc.dirOfAnisotropy = {1, 0, 0};
    desc.flags = 0;
    desc.frictionCombineMode = frictionCombine;
    desc.restitutionCombineMode = bounceCombine;
    return desc;
}

void PhysicMaterial::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    PhysicsKit::Scene* scene = GetMainPhysicsScene();
    if (scene == nullptr)
        return;
    const PhysicsKit::MaterialDesc desc = BuildKitDesc();
    // An existing kit material is updated in place, so its index, which shapes may already hold,
    // stays the same.
    if (m_KitMaterial != nullptr)
        m_KitMaterial->LoadFromDesc(desc);
    else if ((m_KitMaterial = scene->CreateMaterial(desc)) != nullptr)
        m_MaterialIndex = m_KitMaterial->GetMaterialIndex();
    if (m_KitMaterial == nullptr)
    {
        // Values the kit refuses (a negative friction, an unknown combine
        // mode): the shapes fall back to the default material.
        ErrorString(std::string("Invalid physics material ") + GetName(), GetInstanceID());
        m_MaterialIndex = 0;
        return;
    }
    // Has to follow the description, which resets direction and flags, and precede the copy below,
    // which reads both back from the kit material.
    UpdateAnisotropy();
    PhysicsManager* manager = GetPhysicsManagerIfExists();
    if (manager != nullptr && manager->m_DefaultMaterialObject == this)
        CopyToDefaultMaterial();
}

void PhysicMaterial::UpdateAnisotropy()
{
    if (m_KitMaterial == nullptr)
        return;
    const Vector3f& d = frictionDirection2;
    const float length = Magnitude(d);
    // A direction of (0.05, 0, 0) has length 0.05 and turns anisotropy off, while (0, 0, 2) is
    // normalized to (0, 0, 1). The test also keeps a zero vector out of the division.
    if (length < kIsotropicBelow)
    {
        m_KitMaterial->SetDirOfAnisotropy({0, 0, 0});
        m_KitMaterial->SetFlags(m_KitMaterial->GetFlags() & ~uint32_t(PhysicsKit::kMaterialAnisotropic));
        return;
    }
    m_KitMaterial->SetDirOfAnisotropy({d.x / length, d.y / length, d.z / length});
    m_KitMaterial->SetFlags(m_KitMaterial->GetFlags() | PhysicsKit::kMaterialAnisotropic);
}

void PhysicMaterial::CopyToDefaultMaterial()
{
    PhysicsKit::Scene* scene = GetMainPhysicsScene();
    if (scene == nullptr || m_KitMaterial == nullptr)
        return;
    // Goes through SaveToDesc rather than BuildKitDesc, so the anisotropy set on the kit material
    // is copied too.
    if (PhysicsKit::Material* fallback = scene->GetMaterialFromIndex(0))
        fallback->LoadFromDesc(m_KitMaterial->SaveToDesc());
}

void PhysicMaterial::SetKitMaterial(PhysicsKit::Material* material, int index)
{
    // Neither releases the previous kit material nor checks the index; the caller has dealt with
    // the old one.
    m_KitMaterial = material;
    m_MaterialIndex = index;
}

bool PhysicMaterial::MainThreadCleanup()
{
    if (m_KitMaterial != nullptr)
    {
        // Without a main scene there is nothing to release through, so only the pointer is
        // dropped.
        if (PhysicsKit::Scene* scene = GetMainPhysicsScene())
            scene->ReleaseMaterial(*m_KitMaterial);
        m_KitMaterial = nullptr;
    }
    return true;
}
