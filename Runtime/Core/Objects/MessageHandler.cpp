/*
 * Numbers the messages and builds a bit table of which class supports which message.
 * InitializeMessageIdentifiers has to run first, since Initialize sizes the table by the message
 * list and tests each message against the forwarders, which are indexed by class ID. Both the full
 * build and a later SetMessageSupported take a new revision, so an answer remembered with an older
 * revision can be recognised as stale.
 */
#include "Runtime/Core/Objects/MessageHandler.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"

namespace
{
// Revisions of every handler's bits; 0 is never handed out.
uint32_t gLastRevision = 0;

// The counter is shared by all handlers. When 4294967295 wraps to 0, the second increment makes it
// 1.
uint32_t NextRevision()
{
    if (++gLastRevision == 0)
        ++gLastRevision;
    return gLastRevision;
}

// Conflicts are only reported; the caller keeps the first definition.
void CheckSameDefinition(const MessageIdentifier& first, const MessageIdentifier& later)
{
    std::string name = first.messageName;
    // Script parameter names are compared as pointers, as registered.
    if (first.parameterClassId != later.parameterClassId || first.scriptParamName != later.scriptParamName)
        ErrorString("There are conflicting definitions of the message: " + name +
                    ". The parameter of one message has to be the same across all definitions of that message.");
    if (first.options != later.options)
        ErrorString("There are conflicting options of the message: " + name);
}
} // namespace

MessageHandler::MessageHandler() : m_Revision(NextRevision()) {}

void MessageHandler::InitializeMessageIdentifiers()
{
    m_MessageIDs.clear();
    m_MessageNameToIndex.clear();
    m_MessageIDs.reserve(size_t(kNumberedBuiltinMessageCount) + GetRegisteredMessageIdentifiers().size());
    for (int place = 0; place < kNumberedBuiltinMessageCount; ++place)
    {
        m_MessageIDs.push_back(BuiltinMessageAt(place));
        // The list was cleared above, so a built-in's place is also its index in m_MessageIDs.
        m_MessageNameToIndex.emplace(kBuiltinMessages[place].name, place);
    }

    // Run-time registrations: a built-in's name takes its number, the other
    // names follow the built-ins in byte-wise name order.
    MessageIdentifierList& registered = GetRegisteredMessageIdentifiers();
    // The sorted map makes the numbers independent of the order in which messages were registered.
    std::map<std::string, MessageIdentifier> added;
    for (const MessageIdentifier* identifier : registered)
    {
        if (identifier->HasOption(MessageIdentifier::kDontNumber))
            continue;
        int builtin = MessageNameToIndex(identifier->messageName);
        if (builtin >= 0)
        {
            CheckSameDefinition(m_MessageIDs[size_t(builtin)], *identifier);
            continue;
        }
        auto [it, inserted] = added.emplace(identifier->messageName, *identifier);
        if (!inserted)
            CheckSameDefinition(it->second, *identifier);
    }
    for (auto& [name, copy] : added)
    {
        // The size before the push is the index the copy will get: with 40 messages in the list,
        // the next is number 40.
        copy.messageID = int(m_MessageIDs.size());
        m_MessageNameToIndex[name] = copy.messageID;
        m_MessageIDs.push_back(copy);
    }
    m_MessageCount = int(m_MessageIDs.size());

    // This pass includes duplicates and unnumbered registrations, so identifiers with the same
    // name share one number. A name not in the map gets -1, which RegisterMessageCallback ignores.
    for (MessageIdentifier* identifier : registered)
        identifier->messageID = MessageNameToIndex(identifier->messageName);
}

int MessageHandler::MessageNameToIndex(const std::string& name) const
{
    auto it = m_MessageNameToIndex.find(name);
    return it == m_MessageNameToIndex.end() ? -1 : it->second;
}

void MessageHandler::Initialize(const std::vector<MessageForwarder>& forwarders)
{
    // The forwarders are copied, so handlers added to the caller's list afterwards have no effect
    // until Initialize runs again.
    m_Forwarders = forwarders;
    m_ClassCount = int(m_Forwarders.size());
    m_MessageCount = int(m_MessageIDs.size());
    // Rounds up to whole 64-bit words: 64 messages need one word per class, 65 need two.
    m_ClassMessageWords = (m_MessageCount + 63) / 64;
    m_ClassMessages.assign(size_t(m_ClassCount) * size_t(m_ClassMessageWords), 0u);
    m_Revision = NextRevision();

    for (int classID = 0; classID < m_ClassCount; ++classID)
    {
        const MessageForwarder& forwarder = m_Forwarders[size_t(classID)];
        for (int m = 0; m < m_MessageCount; ++m)
        {
            const MessageIdentifier& message = m_MessageIDs[size_t(m)];
            if (!forwarder.HasHandler(message))
                continue;
            int registered = forwarder.GetParameterType(m);
            // A registered type of 0 skips the check, and so does a message that only the general
            // handler takes.
            if (forwarder.GetHandler(m) != nullptr && registered != 0 && registered != message.parameterClassId)
            {
                ErrorString(Format("The message: %s in the class with classID: %d uses a parameter type that is "
                                   "different from the message's parameter type: %d != %d.",
                                   message.messageName, classID, registered, message.parameterClassId));
                continue; // the mismatching handler is never called
            }
            SetSupportBit(classID, m, true);
        }
    }
}

void MessageHandler::SetMessageSupported(int classID, int messageIndex, bool supported)
{
    // As unsigned, a negative number becomes very large, so one comparison rejects both ends of
    // the range.
    if (unsigned(classID) >= unsigned(m_ClassCount) || unsigned(messageIndex) >= unsigned(m_MessageCount))
        return;
    // A call that changes nothing keeps the revision, so remembered answers stay valid.
    if (HasMessageCallback(classID, messageIndex) == supported)
        return;
    SetSupportBit(classID, messageIndex, supported);
    m_Revision = NextRevision();
}

void MessageHandler::SetSupportBit(int classID, int messageIndex, bool supported)
{
    // Each class owns a run of m_ClassMessageWords words. With two words per class, class 3 and
    // message 70 use word 3 * 2 + 1 = 7, bit 6.
    uint64_t& classWord = m_ClassMessages[size_t(classID) * size_t(m_ClassMessageWords) + size_t(messageIndex) / 64];
    const uint64_t classBit = uint64_t(1) << (messageIndex % 64);
    classWord = supported ? (classWord | classBit) : (classWord & ~classBit);
}

bool MessageHandler::WillHandleMessage(Object* receiver, int classID, int messageIndex) const
{
    if (unsigned(classID) >= unsigned(m_ClassCount) || unsigned(messageIndex) >= unsigned(m_MessageCount))
        return false;
    // The forwarder decides, asking the receiver's predicate where there is one; the support bits
    // are not read here.
    return m_Forwarders[size_t(classID)].WillHandleMessage(receiver, m_MessageIDs[size_t(messageIndex)]);
}
