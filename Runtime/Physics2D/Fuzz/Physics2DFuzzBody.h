/*
 * Drives one physics object per input from raw bytes. Settings and materials stand alone: they are
 * produced, read, checked and destroyed. A rigidbody or collider is added to a fresh game object
 * and filled by ReadFields from bytes that WithNullLink has prefixed; it is woken and stepped only
 * if that read stayed in bounds. Both paths end by destroying what they made, since the same
 * process goes on to the next input.
 */
#pragma once
// One fuzz input: the first byte picks a class, the rest are its stored
// fields (after a null game-object link). The object is read and checked;
// components are then woken on a game object and the world is stepped.
// Needs the engine classes started and a time manager in its slot.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/CacheReaderBase.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace Physics2DFuzz
{
// False means the fields ran past `size`; the object may already have been partly overwritten by
// then.
template<class Reader> bool ReadFields(Object& object, Reader& cacher, std::size_t size)
{
    BinaryReadTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedReader().InitRead(cacher, 0, size);
    object.VirtualTransfer(transfer);
    return !transfer.GetCachedReader().IsOutOfBounds();
}

inline std::vector<std::uint8_t> WithNullLink(const std::uint8_t* data, std::size_t size, std::size_t linkBytes)
{
    std::vector<std::uint8_t> bytes(linkBytes, 0);
    bytes.insert(bytes.end(), data, data + size);
    return bytes;
}
} // namespace Physics2DFuzz

// `Cacher` reads a byte vector (the tests' and the fuzzer's reader).
template<class Cacher> void FuzzPhysics2DInput(const std::uint8_t* data, std::size_t size)
{
    // The class byte is read next, so an empty input has to stop here.
    if (size == 0)
        return;
    // A first byte of 9 gives kind 3, which is kComponents[1], the box collider; kinds 0 and 1
    // take the branch below.
    const int kind = data[0] % 6;
    ++data;
    --size;
    if (kind == 0 || kind == 1)
    {
        const int classID = kind == 0 ? Physics2DSettings::kClassID : PhysicsMaterial2D::kClassID;
        Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        std::vector<std::uint8_t> bytes(data, data + size);
        Cacher cacher(bytes, 256);
        // The result is ignored here, so even a truncated object goes through CheckConsistency.
        Physics2DFuzz::ReadFields(*object, cacher, bytes.size());
        object->CheckConsistency();
        // The pairs run from (-1, 32) to (32, -1), so the lookup also meets indices just outside 0
        // to 31 on both sides.
        if (auto* settings = dynamic_cast<Physics2DSettings*>(object))
            for (int layer = -1; layer <= 32; ++layer)
                settings->GetIgnoreLayerCollision(layer, 31 - layer);
        DestroySingleObject(object);
        return;
    }
    static const int kComponents[] = {Rigidbody2D::kClassID, BoxCollider2D::kClassID, CircleCollider2D::kClassID,
                                      EdgeCollider2D::kClassID};
    Ruvov::GameObject* gameObject = CreateGameObject("Fuzzed", {"Transform"});
    // Kind 2 is the rigidbody itself; the colliders get one first so that they have a body to
    // attach to.
    if (kind != 2)
        AddComponent(*gameObject, Rigidbody2D::kClassID, nullptr, nullptr);
    Ruvov::Component* component = AddComponent(*gameObject, kComponents[kind - 2], nullptr, nullptr);
    if (component != nullptr)
    {
        std::vector<std::uint8_t> bytes = Physics2DFuzz::WithNullLink(data, size, 8);
        Cacher cacher(bytes, 256);
        const int instanceID = gameObject->GetInstanceID();
        if (Physics2DFuzz::ReadFields(*component, cacher, bytes.size()))
        {
            // The read replaced the game-object link with the null one from the prefix, so it is
            // restored before waking. The failed read below restores it too, because the game
            // object is destroyed with this component on it.
            component->SetGameObjectInternal(gameObject);
            component->CheckConsistency();
            component->AwakeFromLoad(kDefaultAwakeFromLoad);
            for (int i = 0; i < 3; ++i)
                if (Physics2DManager* manager = GetPhysics2DManager())
                {
                    manager->FixedUpdate();
                    manager->DynamicUpdate();
                }
        }
        else
            component->SetGameObjectInternal(gameObject);
        (void)instanceID;
    }
    DestroyObjectHighLevel(gameObject);
}
