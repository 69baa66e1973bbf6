#pragma once
// The message handlers of one class, indexed by message index, plus the
// optional general handler that script behaviours use for every message
// flagged for scripts.
#include <vector>

#include "Runtime/Core/Objects/MessageData.h"

class Object;

class MessageForwarder
{
public:
    using Handler = void (*)(Object* receiver, int messageIndex, MessageData& data);
    using CanHandle = bool (*)(Object* receiver, int messageIndex, MessageData& data);

    // A later registration for the same index replaces the earlier one.
    void RegisterMessageCallback(int messageIndex, Handler handler, int parameterType);
    void SetGeneralMessageHandler(Handler handler, CanHandle canHandle);
    // Takes the base's handlers where this class has none (nearest base first).
    void AddBaseMessages(const MessageForwarder& base);

    // The caller has checked the class's support bit.
    void HandleMessage(Object* receiver, int messageIndex, MessageData& data) const;
    bool HasHandler(const MessageIdentifier& message) const;
    bool WillHandleMessage(Object* receiver, const MessageIdentifier& message) const;

    Handler GetHandler(int messageIndex) const;
    int GetParameterType(int messageIndex) const;
    Handler GetGeneralHandler() const { return m_GeneralHandler; }

private:
    void Grow(size_t count);

    std::vector<Handler> m_Handlers;
    std::vector<int> m_ParameterTypes;
    Handler m_GeneralHandler = nullptr;
    CanHandle m_CanHandleGeneral = nullptr;
};
