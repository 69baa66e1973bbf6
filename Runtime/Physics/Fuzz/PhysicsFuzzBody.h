#pragma once
// One fuzz input: the first byte picks a class, the rest are its stored
// fields (components after a null game-object link). The object is read and
// checked; components are then woken on a game object beside a rigidbody
// (joints may connect to a second body), their setters run and the scene is
// stepped. Needs the engine classes started, a time manager and
// a physics manager in their slots.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/CacheReaderBase.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/CharacterJoint.h"
#include "Runtime/Physics/ConfigurableJoint.h"
#include "Runtime/Physics/FixedJoint.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Runtime/Physics/WheelCollider.h"

namespace PhysicsFuzz
{
template<class Reader> bool ReadStoredFields(Object& object, Reader& cacher, std::size_t size)
{
    BinaryReadTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedReader().InitRead(cacher, 0, size);
    object.VirtualTransfer(transfer);
    return !transfer.GetCachedReader().IsOutOfBounds();
}
} // namespace PhysicsFuzz

// `Cacher` reads a byte vector (the tests' and the fuzzer's reader).
template<class Cacher> void FuzzPhysicsInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    static const int kComponents[] = {Rigidbody::kClassID,      BoxCollider::kClassID,    SphereCollider::kClassID,
                                      CapsuleCollider::kClassID, CharacterController::kClassID, FixedJoint::kClassID,
                                      HingeJoint::kClassID,     SpringJoint::kClassID,    CharacterJoint::kClassID,
                                      ConfigurableJoint::kClassID, WheelCollider::kClassID};
    const int kind = data[0] % int(2 + std::size(kComponents));
    ++data;
    --size;
    if (kind <= 1)
    {
        const int classID = kind == 0 ? PhysicsManager::kClassID : PhysicMaterial::kClassID;
        Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        std::vector<std::uint8_t> bytes(data, data + size);
        Cacher cacher(bytes, 256);
        if (PhysicsFuzz::ReadStoredFields(*object, cacher, bytes.size()))
        {
            object->CheckConsistency();
            object->AwakeFromLoad(kDefaultAwakeFromLoad);
            GetPhysicsManager().FixedUpdate();
        }
        DestroySingleObject(object);
        // Put the shared scene back as the defaults have it.
        GetPhysicsManager().AwakeFromLoad(kDefaultAwakeFromLoad);
        return;
    }
    Ruvov::GameObject* gameObject = CreateGameObject("Fuzzed", {"Transform"});
    // A second body that joints of odd-sized inputs connect to.
    Ruvov::GameObject* partner = CreateGameObject("Partner", {"Transform"});
    auto* partnerBody = static_cast<Rigidbody*>(AddComponent(*partner, Rigidbody::kClassID, nullptr, nullptr));
    if (kind != 2 && kComponents[kind - 2] != CharacterController::kClassID)
        AddComponent(*gameObject, Rigidbody::kClassID, nullptr, nullptr);
    Ruvov::Component* component = AddComponent(*gameObject, kComponents[kind - 2], nullptr, nullptr);
    if (component != nullptr)
    {
        std::vector<std::uint8_t> bytes(8, 0); // the null game-object link
        bytes.insert(bytes.end(), data, data + size);
        Cacher cacher(bytes, 256);
        if (PhysicsFuzz::ReadStoredFields(*component, cacher, bytes.size()))
        {
            component->SetGameObjectInternal(gameObject);
            if (auto* joint = dynamic_cast<Joint*>(component); joint != nullptr && (size & 1) != 0)
                joint->m_ConnectedBody = partnerBody;
            component->CheckConsistency();
            component->AwakeFromLoad(kDefaultAwakeFromLoad);
            if (auto* controller = dynamic_cast<CharacterController*>(component))
            {
                controller->SimpleMove(Vector3f(1, 0, 1));
                controller->Move(Vector3f(0, -1, 0.5f));
            }
            if (auto* joint = dynamic_cast<Joint*>(component))
            {
                joint->SetAxis(Vector3f(0, 1, 0));
                joint->SetEnableCollision(true);
            }
            if (auto* wheel = dynamic_cast<WheelCollider*>(component))
                wheel->SetMass(0.0f);
            for (int i = 0; i < 3; ++i)
                GetPhysicsManager().FixedUpdate();
            GetPhysicsManager().Interpolate();
        }
    }
    DestroyObjectHighLevel(gameObject);
    DestroyObjectHighLevel(partner);
}
