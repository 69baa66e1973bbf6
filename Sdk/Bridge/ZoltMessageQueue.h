#pragma once
// The bridge's messages to the scripts: records queued in order and, once
// the scripts registered their direct callback, delivered at once: a
// record marked for plug-in delivery as a message to "ZoltEventSystem", any
// other through the callback. Records wait until the callback exists.
// Main thread; no lock.
#include <string>

inline constexpr const char* kZoltEventSystemObject = "ZoltEventSystem";

// The scripts' direct callback: method name, argument (UTF-8, valid during the call).
using ZoltDirectCallback = void (*)(const char* method, const char* param);

struct zquacMsgRecord
{
    bool usesRuvovSendMessage = false;
    std::string method;
    std::string param;
};

// Queues the record (none when method is null) and delivers the queue when
// the callback is registered.
void QueueAppControllerMessage(bool usesRuvovSendMessage, const char* method, const char* param);
// Drops every waiting record.
void ClearAppControllerMessages();
bool HasDirectCallback();
size_t GetQueuedAppControllerMessageCount();
// Made and destroyed by the SDK's start-up place: it starts with no
// records and no callback. The calls above need it to exist.
void CreateZoltMessageQueue();
void DestroyZoltMessageQueue();

extern "C" void RegisterSendDirectMessageToRuvovCallback(ZoltDirectCallback callback);
