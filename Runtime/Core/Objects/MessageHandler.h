#pragma once
// Numbers the messages (the built-ins by their table, then those registered
// at run time in byte-wise name order) and answers in one bit test whether a
// class handles a message: the support bits are kept by class, a class's
// messages in a few words. Built on the main thread during start-up;
// afterwards only SetMessageSupported changes them, on the main thread.
// Every change of them takes a new revision, so that records built from them
// know when to refill.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/MessageForwarder.h"

class MessageHandler
{
public:
    MessageHandler();
    // Numbering: once, before any class registers handlers.
    void InitializeMessageIdentifiers();
    // Takes the per-class forwarders (indexed by class ID, already completed
    // with their bases' handlers) and sets the support bits.
    void Initialize(const std::vector<MessageForwarder>& forwarders);

    bool HasMessageCallback(int classID, int messageIndex) const
    {
        if (unsigned(classID) >= unsigned(m_ClassCount) || unsigned(messageIndex) >= unsigned(m_MessageCount))
            return false;
        const uint64_t word = m_ClassMessages[size_t(classID) * size_t(m_ClassMessageWords) + size_t(messageIndex) / 64];
        return (word >> (messageIndex % 64)) & 1u;
    }
    // Switches one class's support of a message on or off for a while (the
    // physics write-back keeps moved colliders from hearing their moves).
    void SetMessageSupported(int classID, int messageIndex, bool supported);

    // The messages one class handles, as GetClassMessageWordCount() words:
    // bit (index % 64) of word (index / 64). Null for a class out of range.
    const uint64_t* GetClassMessageWords(int classID) const
    {
        if (unsigned(classID) >= unsigned(m_ClassCount))
            return nullptr;
        return m_ClassMessages.data() + size_t(classID) * size_t(m_ClassMessageWords);
    }
    int GetClassMessageWordCount() const { return m_ClassMessageWords; }
    // Changes whenever a support bit does, never repeating across handlers.
    uint32_t GetRevision() const { return m_Revision; }
    void HandleMessage(Object* receiver, int classID, int messageIndex, MessageData& data) const
    {
        m_Forwarders[size_t(classID)].HandleMessage(receiver, messageIndex, data);
    }
    bool WillHandleMessage(Object* receiver, int classID, int messageIndex) const;

    int GetMessageCount() const { return m_MessageCount; }
    int GetClassCount() const { return m_ClassCount; }
    const char* MessageIDToName(int messageIndex) const { return m_MessageIDs[size_t(messageIndex)].messageName; }
    int MessageIDToParameter(int messageIndex) const { return m_MessageIDs[size_t(messageIndex)].parameterClassId; }
    MessageIdentifier MessageIDToMessageIdentifier(int messageIndex) const { return m_MessageIDs[size_t(messageIndex)]; }
    // -1 when no numbered message has the name.
    int MessageNameToIndex(const std::string& name) const;

private:
    void SetSupportBit(int classID, int messageIndex, bool supported);

    std::vector<uint64_t> m_ClassMessages; // by class, m_ClassMessageWords words each
    int m_ClassMessageWords = 0;
    uint32_t m_Revision;
    std::vector<MessageForwarder> m_Forwarders;
    int m_ClassCount = 0;
    int m_MessageCount = 0;
    std::vector<MessageIdentifier> m_MessageIDs;
    std::map<std::string, int> m_MessageNameToIndex; // std::string orders bytes as unsigned
};
