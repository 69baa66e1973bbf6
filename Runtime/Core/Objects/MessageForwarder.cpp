/*
 * Maps message indices to one class's handlers, with a general handler as the fallback. Handlers
 * and parameter types sit in two parallel vectors, which Grow keeps at the same length.
 * Registration and AddBaseMessages fill them; dispatch and the queries only read them.
 */
#include "Runtime/Core/Objects/MessageForwarder.h"

// Never shrinks. Index 5 asks for 6 entries, and the new ones get a null handler and type 0.
void MessageForwarder::Grow(size_t count)
{
    if (m_Handlers.size() < count)
    {
        m_Handlers.resize(count, nullptr);
        m_ParameterTypes.resize(count, 0);
    }
}

void MessageForwarder::RegisterMessageCallback(int messageIndex, Handler handler, int parameterType)
{
    if (messageIndex < 0)
        return; // an unnumbered message takes no handler
    Grow(size_t(messageIndex) + 1);
    m_Handlers[size_t(messageIndex)] = handler;
    m_ParameterTypes[size_t(messageIndex)] = parameterType;
}

void MessageForwarder::SetGeneralMessageHandler(Handler handler, CanHandle canHandle)
{
    m_GeneralHandler = handler;
    m_CanHandleGeneral = canHandle;
}

void MessageForwarder::AddBaseMessages(const MessageForwarder& base)
{
    Grow(base.m_Handlers.size());
    for (size_t i = 0; i < base.m_Handlers.size(); ++i)
        if (m_Handlers[i] == nullptr && base.m_Handlers[i] != nullptr)
        {
            // The type travels with its handler, because MessageHandler::Initialize checks the two
            // together.
            m_Handlers[i] = base.m_Handlers[i];
            m_ParameterTypes[i] = base.m_ParameterTypes[i];
        }
    // The general handler and its predicate are taken as a pair, so a class's own handler is never
    // combined with a base's predicate.
    if (m_GeneralHandler == nullptr)
    {
        m_GeneralHandler = base.m_GeneralHandler;
        m_CanHandleGeneral = base.m_CanHandleGeneral;
    }
}

MessageForwarder::Handler MessageForwarder::GetHandler(int messageIndex) const
{
    return messageIndex >= 0 && size_t(messageIndex) < m_Handlers.size() ? m_Handlers[size_t(messageIndex)] : nullptr;
}

int MessageForwarder::GetParameterType(int messageIndex) const
{
    return messageIndex >= 0 && size_t(messageIndex) < m_ParameterTypes.size() ? m_ParameterTypes[size_t(messageIndex)] : 0;
}

void MessageForwarder::HandleMessage(Object* receiver, int messageIndex, MessageData& data) const
{
    // At most one handler runs: the specific one wins, and with neither the message is dropped.
    if (Handler handler = GetHandler(messageIndex))
        handler(receiver, messageIndex, data);
    else if (m_GeneralHandler != nullptr)
        m_GeneralHandler(receiver, messageIndex, data);
}

bool MessageForwarder::HasHandler(const MessageIdentifier& message) const
{
    if (GetHandler(message.messageID) != nullptr)
        return true;
    // This answers for the whole class, so the predicate, which needs a receiver, is not asked.
    return m_GeneralHandler != nullptr && message.HasOption(MessageIdentifier::kSendToScripts);
}

bool MessageForwarder::WillHandleMessage(Object* receiver, const MessageIdentifier& message) const
{
    if (GetHandler(message.messageID) != nullptr)
        return true;
    if (m_GeneralHandler != nullptr && message.HasOption(MessageIdentifier::kSendToScripts))
    {
        MessageData none;
        // Without a predicate each receiver accepts; with one, it sees an empty block and not the
        // real argument.
        return m_CanHandleGeneral == nullptr || m_CanHandleGeneral(receiver, message.messageID, none);
    }
    return false;
}
