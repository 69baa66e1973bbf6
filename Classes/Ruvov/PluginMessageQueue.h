#pragma once
// Messages from native plug-ins to the game's scripts. Any thread may send;
// the frame loop delivers every queued message once per frame on the main
// thread, looking the object up by name at that moment. The queue's lock is
// recursive and held for the whole pass, so messages the main thread sends
// during delivery go out in the same pass, and other senders wait for the
// pass to end.
#include "Runtime/Base/Mutex.h"

#include <string>
#include <vector>

struct PluginMessageValue
{
    enum Kind : int
    {
        kInteger = 2,
        kFloat = 3,
        kText = 4,
        kList = 5,
    };
    int kind = kText;
    int integer = -1;
    float real = -1.0f;
    std::string text;
    std::vector<PluginMessageValue> list;
};

struct PluginMessage
{
    std::string objectName;
    std::string methodName;
    PluginMessageValue argument;
};

class PluginMessageQueue
{
public:
    void Append(int count, const PluginMessage* messages);
    // The number of messages waiting (tests).
    size_t GetCount();

private:
    friend void DeliverQueuedMessages(PluginMessageQueue& queue);
    Mutex m_Mutex;
    std::vector<PluginMessage> m_Messages;
};

// The message SendMessageToGameObject queues: a text argument, null texts
// made empty.
PluginMessage MakePluginMessage(const char* objectName, const char* methodName, const char* message);

// The process's queue, a part of RuvovProcess: made on first use, never
// destroyed.
PluginMessageQueue& GetPluginMessageQueue();
// Main thread, once per frame.
void DeliverQueuedMessages(PluginMessageQueue& queue);

// Null names become empty, a null message the empty text.
extern "C" void SendMessageToGameObject(const char* objectName, const char* methodName, const char* message);
