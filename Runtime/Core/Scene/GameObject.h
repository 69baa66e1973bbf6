#pragma once
// The node of a scene: a named, layered, tagged holder of components. It
// routes engine messages to the components whose class handles them, keeps
// the mask of optional messages they want and its place in the active lists.
#include <cstdint>

#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Objects/ConstantString.h"
#include "Runtime/Core/Scene/ActiveGameObjectLists.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/ComponentStateEpoch.h"
#include "Runtime/Core/Scene/HandledMessages.h"

class Transform;
class AwakeFromLoadQueue;

namespace Ruvov
{
// Supported-messages mask bits; the mask is the OR over the components.
enum SupportedMessages : uint32_t
{
    kHasCollisionStay = 0x1,
    kHasCollisionEnterExit = 0x2,
    kTransformChangedMessage = 0x8,
    kHasOnWillRenderObject = 0x10,
    kHasNavMeshObstacle = 0x20,
    kHasOnAnimatorMove = 0x40,
    kHasOnAnimatorIK = 0x80,
    kHasCollision2D = 0x100,
};

struct ComponentEntry
{
    int32_t classID = 0; // the class when attached; every class test on the list uses it
    CachedPPtr<Component> component;
};

class GameObject : public EditorExtension
{
public:
    static constexpr int kClassID = 1;
    using Super = EditorExtension;
    static constexpr const char* kPPtrTypeName = "PPtr<GameObject>";
    using Container = DynamicArray<ComponentEntry>;

    GameObject(MemoryLabel label, ObjectCreationMode mode);
    ~GameObject() override;
    static void RegisterClass();
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    void SetHideFlags(int flags) override;
    int GetClassIDVirtual() const override { return kClassID; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Component list and queries (queries resolve and write back the entry).
    int GetComponentCount() const { return int(m_Component.size()); }
    int GetComponentClassIDAt(int index) const
    {
        RUVOV_ASSERT(index >= 0 && index < GetComponentCount());
        return m_Component[index].classID;
    }
    Component* GetComponentAt(int index)
    {
        RUVOV_ASSERT(index >= 0 && index < GetComponentCount());
        return m_Component[index].component.Get();
    }
    Component* QueryComponentExactType(int classID);
    Component* QueryComponent(int classID);
    template <class T> T* QueryComponent() { return static_cast<T*>(QueryComponent(T::kClassID)); }
    Transform* GetTransform();
    int CountDerivedComponents(int classID) const;
    Component* FindConflictingComponent(int classID);
    int FindComponentIndex(const Component* component);
    Container& GetComponentContainerInternal() { return m_Component; }
    void AttachComponent(Component& component);
    void AttachComponentSilently(Component& component);
    void DetachComponentAt(int index);

    uint32_t GetLayer() const { return m_Layer; }
    void SetLayer(uint32_t layer);
    uint16_t GetTag() const { return m_Tag; }
    void SetTag(uint16_t tag);
    void SetIsStatic(bool) {}

    // Messages (GameObjectMessages.cpp).
    uint32_t GetSupportedMessages() const { return m_MessageMask; }
    void RefreshSupportedMessages();
    void SendMessageAny(const MessageIdentifier& message, MessageData& data);
    bool WillHandleMessage(const MessageIdentifier& message);
    // Whether any component's class has a handler for the message (a script
    // class always does; whether its instance has the method is asked later).
    bool AnyComponentClassHandles(const MessageIdentifier& message);
    static void RegisterMessageHandler(int classID, const MessageIdentifier& message,
                                       MessageForwarder::Handler handler, int parameterClassID);
    static void RegisterAllMessagesHandler(int classID, MessageForwarder::Handler handler,
                                           MessageForwarder::CanHandle canHandle);
    static void InitializeMessageIdentifiers();
    static void InitializeMessageHandlers();
    static MessageHandler& GetMessageHandler();

    // Activation (GameObjectActivation.cpp).
    bool IsActive();
    bool IsSelfActive() const { return m_IsActive; }
    bool IsActivating() const { return m_InActivation; }
    void SetSelfActiveInternal(bool active) { m_IsActive = active; }
    void SetActive(bool active);
    void Activate();
    void Deactivate(DeactivateOperation operation);
    void ApplyActivation(DeactivateOperation operation);
    void ApplyActivationToHierarchy(DeactivateOperation operation, AwakeFromLoadQueue& queue);
    void RefreshActivationAfterReparent();
    void UpdateActiveListMembership();
    GameObjectListNode& GetListNodeInternal() { return m_ListNode; }

    // Destruction and load-time repair (GameObjectRepair.cpp).
    void MarkBeingDestroyed();
    bool IsDestroying() const { return m_BeingDestroyed; }
    void EnsureTransformFirst(bool addedIsPlainTransform, bool force);

private:
    Container m_Component{kMemBaseObject};
    HandledMessages m_HandledMessages;
    uint32_t m_Layer = 0;
    uint16_t m_Tag = 0;
    bool m_IsActive = false;
    uint8_t m_ActiveInHierarchy = kActiveStateUnknown;
    bool m_BeingDestroyed = false;
    bool m_InActivation = false;
    uint32_t m_MessageMask = 0;
    ConstantString m_Name;
    GameObjectListNode m_ListNode;

    static constexpr uint8_t kActiveStateUnknown = 255;
    void RemoveInvalidComponents();
    void FixComponentLinks();
    bool ClassesHandle(const MessageHandler& handler, int messageIndex)
    {
        const MessageRoutingStamp stamp{GetComponentStateEpoch(), handler.GetRevision()};
        if (m_HandledMessages.IsCurrent(stamp, m_Component.size()))
            return m_HandledMessages.Has(messageIndex);
        return RefillHandledMessages(handler, messageIndex, stamp);
    }
    bool RefillHandledMessages(const MessageHandler& handler, int messageIndex, const MessageRoutingStamp& stamp);
};

// Frees the message handler and forwarders (class cleanup).
void CleanupMessageHandler();
// Calls the handler of the object's own class, with no game object involved.
void SendMessageDirect(Object& object, const MessageIdentifier& message, MessageData& data);
// The largest class ID among the component classes; computed once.
int GetLargestComponentClassID();
// Folds one transform into another when a game object holds two.
void MergeTransformInto(Transform& from, Transform& to, bool copyLocals);
} // namespace Ruvov
