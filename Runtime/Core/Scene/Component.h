#pragma once
// Anything attached to exactly one game object. The base holds only the link
// to that game object and the operations through which it informs its
// components.
#include <cstdint>

#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/PPtr.h"

// Why a component stops being active in the hierarchy.
enum DeactivateOperation : int32_t
{
    kNormalDeactivate = 0,
    kWillDestroySingleComponentDeactivate = 2,
    kWillDestroyGameObjectDeactivate = 3,
};

namespace Ruvov
{
class GameObject;

class Component : public EditorExtension
{
public:
    static constexpr int kClassID = 2;
    using Super = EditorExtension;
    static constexpr const char* kPPtrTypeName = "PPtr<Component>";

    Component(MemoryLabel label, ObjectCreationMode mode);
    static void RegisterClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    int GetClassIDVirtual() const override { return kClassID; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // The mask bits this component wants on its game object.
    virtual uint32_t CalculateSupportedMessages() { return 0; }
    virtual void SupportedMessagesDidChange(uint32_t /*mask*/) {}
    virtual void WillDestroyComponent() {}
    virtual void Deactivate(DeactivateOperation /*operation*/) {}

    // Resolves the link (loading the game object if needed); null when detached.
    GameObject* GetGameObjectPtr() const;
    int GetGameObjectInstanceID() const;
    void SetGameObjectInternal(GameObject* gameObject);

    // Forwards to the game object; a detached component sends nothing.
    void SendMessageAny(const MessageIdentifier& message, MessageData& data);

private:
    mutable CachedPPtr<GameObject> m_GameObject;
};
} // namespace Ruvov
