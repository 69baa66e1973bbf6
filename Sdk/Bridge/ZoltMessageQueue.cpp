/*
 * Holds messages for the scripts in one first-in, first-out queue and sends them out when a
 * callback is there. Queueing and registering both end in the same delivery loop, so a message
 * goes at once or waits for the registration. The functions share one state object, which must be
 * created first.
 */
#include "Sdk/Bridge/ZoltMessageQueue.h"

#include "Classes/Ruvov/PluginMessageQueue.h"

#include "Runtime/Base/ManagerSlot.h"

#include <deque>

namespace
{
struct MessageQueueState
{
    std::deque<zquacMsgRecord> records;
    ZoltDirectCallback callback = nullptr;
};

ManagerSlot<MessageQueueState> gQueue;

MessageQueueState& QueueState() { return gQueue.Get(); }

void DeliverQueuedRecords()
{
    MessageQueueState& state = QueueState();
    // Records queued by the deliveries go out in the same loop.
    while (state.callback && !state.records.empty())
    {
        // Moved out and popped before the send: a receiver that queues another message re-enters
        // this loop, and a record still at the front would go out twice.
        zquacMsgRecord record = std::move(state.records.front());
        state.records.pop_front();
        if (record.usesRuvovSendMessage)
            SendMessageToGameObject(kZoltEventSystemObject, record.method.c_str(), record.param.c_str());
        else
            state.callback(record.method.c_str(), record.param.c_str());
    }
}
} // namespace

void QueueAppControllerMessage(bool usesRuvovSendMessage, const char* method, const char* param)
{
    if (method)
        QueueState().records.push_back({usesRuvovSendMessage, method, param ? param : ""});
    DeliverQueuedRecords();
}

void ClearAppControllerMessages() { QueueState().records.clear(); }

bool HasDirectCallback() { return QueueState().callback != nullptr; }

size_t GetQueuedAppControllerMessageCount() { return QueueState().records.size(); }

void CreateZoltMessageQueue()
{
    RUVOV_ASSERT(!gQueue.Exists());
    gQueue.Create();
}

void DestroyZoltMessageQueue() { gQueue.Destroy(); }

extern "C" void RegisterSendDirectMessageToRuvovCallback(ZoltDirectCallback callback)
{
    // A null callback stops delivery, and later records wait again.
    QueueState().callback = callback;
    DeliverQueuedRecords();
}
