// Message routing: the per-class forwarders registered at start-up, the
// class-by-message matrix, and sending to a game object's components.
#include <memory>
#include <vector>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Scene/ComponentStateEpoch.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"

uint32_t SceneCallouts::gCount = 0;

namespace Ruvov
{
namespace
{
std::unique_ptr<MessageHandler> gMessageHandler;
// Staging area indexed by class ID: registrations collect here until InitializeMessageHandlers
// passes them to the message handler and empties it.
std::unique_ptr<std::vector<MessageForwarder>> gForwarders;
// Zero means not computed yet.
int gLargestComponentClassID = 0;

std::vector<MessageForwarder>& Forwarders()
{
    if (!gForwarders)
        gForwarders = std::make_unique<std::vector<MessageForwarder>>();
    return *gForwarders;
}

MessageForwarder& ForwarderFor(int classID)
{
    std::vector<MessageForwarder>& forwarders = Forwarders();
    // Sized for the largest component class at once to avoid regrowing. If that ID is 200,
    // registering class 50 makes 201 slots, and class 300 then grows it to 301. The returned
    // reference holds only until the next growth.
    size_t length = size_t(std::max(classID, GetLargestComponentClassID())) + 1;
    if (forwarders.size() < length)
        forwarders.resize(length);
    return forwarders[classID];
}
} // namespace

int GetLargestComponentClassID()
{
    if (gLargestComponentClassID == 0)
    {
        std::vector<int> classes;
        // The result is kept, so the component classes must be registered before the first call;
        // one added later is not counted until cleanup resets the value.
        Object::FindAllDerivedClasses(Component::kClassID, classes, false);
        for (int classID : classes)
            gLargestComponentClassID = std::max(gLargestComponentClassID, classID);
    }
    return gLargestComponentClassID;
}

void GameObject::RegisterMessageHandler(int classID, const MessageIdentifier& message,
                                        MessageForwarder::Handler handler, int parameterClassID)
{
    ForwarderFor(classID).RegisterMessageCallback(message.messageID, handler, parameterClassID);
}

void GameObject::RegisterAllMessagesHandler(int classID, MessageForwarder::Handler handler,
                                            MessageForwarder::CanHandle canHandle)
{
    ForwarderFor(classID).SetGeneralMessageHandler(handler, canHandle);
}

// First step of the routing setup. It discards the forwarders gathered so far, so handlers have to
// be registered after it and before InitializeMessageHandlers.
void GameObject::InitializeMessageIdentifiers()
{
    gMessageHandler = std::make_unique<MessageHandler>();
    Forwarders().clear();
    gMessageHandler->InitializeMessageIdentifiers();
}

// Last step of the setup: gives each class the messages of its bases, then builds the handler's
// tables from the result. Handlers registered later are not part of it.
void GameObject::InitializeMessageHandlers()
{
    std::vector<int> classes;
    Object::FindAllDerivedClasses(Object::kClassID, classes, false);
    int classCount = 1;
    // Class IDs index the vector directly, so it needs the largest ID plus one slots: IDs 1, 2 and
    // 4 make 5.
    for (int classID : classes)
        classCount = std::max(classCount, classID + 1);

    std::vector<MessageForwarder>& forwarders = Forwarders();
    forwarders.resize(size_t(classCount));
    for (int classID = 0; classID < int(forwarders.size()); ++classID)
    {
        // IDs may have gaps, and a slot without a class has no bases to walk.
        if (Object::ClassIDToRTTI(classID) == nullptr)
            continue;
        // The whole chain is walked, nearest base first, because a base with a larger ID has not
        // received its own bases' messages yet. A superclass ID of 0 ends it.
        for (int base = Object::GetSuperClassID(classID); base != 0; base = Object::GetSuperClassID(base))
            forwarders[classID].AddBaseMessages(forwarders[base]);
    }
    GetMessageHandler().Initialize(forwarders);
    forwarders.clear();
}

MessageHandler& GameObject::GetMessageHandler()
{
    // Created on demand, so a caller gets a usable reference even before the setup or after the
    // cleanup.
    if (!gMessageHandler) [[unlikely]]
        gMessageHandler = std::make_unique<MessageHandler>();
    return *gMessageHandler;
}

void CleanupMessageHandler()
{
    gMessageHandler.reset();
    gForwarders.reset();
    // Forces a new computation from whatever classes are registered next time.
    gLargestComponentClassID = 0;
}

void GameObject::RefreshSupportedMessages()
{
    uint32_t oldMask = m_MessageMask;
    // Cleared before the early return, so an object being destroyed ends up with an empty mask.
    m_MessageMask = 0;
    if (m_BeingDestroyed)
        return;
    uint32_t mask = 0;
    for (int i = 0; i < GetComponentCount(); ++i)
        if (Component* component = GetComponentAt(i))
            mask |= component->CalculateSupportedMessages();
    m_MessageMask = mask;
    // Components hear only about a change of the combined mask. With 0x1 and 0x2 present it is
    // 0x3, and another component wanting 0x2 leaves it there.
    if (mask == oldMask)
        return;
    const int selfID = GetInstanceID();
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (Component* component = GetComponentAt(i))
        {
            SceneCallouts::Note();
            component->SupportedMessagesDidChange(mask);
        }
        // The notified component may have destroyed this object, and the loop condition would then
        // read freed memory.
        if (LookUpAgain<GameObject>(selfID) != this)
            return;
    }
}

// Slow path of ClassesHandle, taken when the epoch, the handler's revision or the component count
// no longer matches the cache.
bool GameObject::RefillHandledMessages(const MessageHandler& handler, int messageIndex,
                                       const MessageRoutingStamp& stamp)
{
    if (m_HandledMessages.Fill(handler, stamp, m_Component.data(), m_Component.size()))
        return m_HandledMessages.Has(messageIndex);
    // The cache could not be filled, so the entries are scanned for this one message and nothing
    // is remembered.
    for (const ComponentEntry& entry : m_Component)
        if (handler.HasMessageCallback(entry.classID, messageIndex))
            return true;
    return false;
}

bool GameObject::AnyComponentClassHandles(const MessageIdentifier& message)
{
    return ClassesHandle(GetMessageHandler(), message.messageID);
}

void GameObject::SendMessageAny(const MessageIdentifier& message, MessageData& data)
{
    MessageHandler& handler = GetMessageHandler();
    // Most of the cost of an unhandled message is saved here, since no component pointer has to be
    // resolved.
    if (!ClassesHandle(handler, message.messageID))
        return;
    // Set up while the object is certainly alive, because its ID could not be read after a handler
    // destroyed it.
    StillNamed<GameObject> stillHere(this, GetInstanceID());
    // Handlers may add or remove components, or destroy this game object.
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        // Count and entry are read afresh on each step, since a handler may have changed the list;
        // a component appended meanwhile is reached by the same send.
        int classID = m_Component[i].classID;
        if (!handler.HasMessageCallback(classID, message.messageID))
            continue;
        Component* component = m_Component[i].component.Get();
        if (component == nullptr)
            continue;
        SceneCallouts::Note();
        handler.HandleMessage(component, classID, message.messageID, data);
        if (!stillHere())
            return;
    }
}

bool GameObject::WillHandleMessage(const MessageIdentifier& message)
{
    MessageHandler& handler = GetMessageHandler();
    // This settles only a no. A yes concerns the classes, so the loop below goes on to ask the
    // component instances.
    if (!ClassesHandle(handler, message.messageID))
        return false;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        int classID = m_Component[i].classID;
        if (!handler.HasMessageCallback(classID, message.messageID))
            continue;
        Component* component = m_Component[i].component.Get();
        if (component != nullptr && handler.WillHandleMessage(component, classID, message.messageID))
            return true;
    }
    return false;
}

// Consults the handler table directly instead of a game object's cache, and reaches only the given
// object. A class without a handler for the message makes this a no-op.
void SendMessageDirect(Object& object, const MessageIdentifier& message, MessageData& data)
{
    MessageHandler& handler = GameObject::GetMessageHandler();
    int classID = object.GetClassID();
    if (!handler.HasMessageCallback(classID, message.messageID))
        return;
    SceneCallouts::Note();
    handler.HandleMessage(&object, classID, message.messageID, data);
}

void Component::SendMessageAny(const MessageIdentifier& message, MessageData& data)
{
    // The message goes to all components whose class handles it, which can include the sender.
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SendMessageAny(message, data);
}
} // namespace Ruvov
