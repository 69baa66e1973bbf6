#include "Classes/Ruvov/PluginMessageQueue.h"

#include "Classes/Ruvov/RuvovProcess.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/MonoCalls/ComponentQueries.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Scripting/ScriptingBoxing.h"
#include "Runtime/Scripting/ScriptingStrings.h"

#include <mutex>

namespace
{
ScriptingObjectRef ToScriptValue(const PluginMessageValue& value)
{
    switch (value.kind)
    {
    case PluginMessageValue::kText: return ScriptingStringNewLength(value.text.data(), value.text.size());
    case PluginMessageValue::kInteger: return ScriptingBoxInt32(value.integer);
    case PluginMessageValue::kFloat: return ScriptingBoxSingle(value.real);
    case PluginMessageValue::kList:
    {
        // Never produced here: an object array of the elements, each by these rules.
        ScriptingArrayRef array = CreateScriptingArray(GetScriptingObjectClass(), sizeof(void*),
                                                       static_cast<unsigned>(value.list.size()));
        for (size_t i = 0; i < value.list.size(); ++i)
            SetScriptingArrayObjectElement(array.Get(), static_cast<int>(i), ToScriptValue(value.list[i]).Get());
        return array;
    }
    default: return nullptr;
    }
}

void Deliver(const PluginMessage& message)
{
    Transform* transform = FindActiveTransformByPath(message.objectName.c_str());
    Ruvov::GameObject* gameObject = transform ? transform->GetGameObjectPtr() : nullptr;
    if (!gameObject)
    {
        LogPrintf("SendMessage: object %s not found!\n", message.objectName.c_str());
        return;
    }
    ScriptingObjectRef argument = ToScriptValue(message.argument);
    if (!SendMessageToBehaviours(*gameObject, message.methodName.c_str(), argument.Get()))
        LogPrintf("SendMessage: object %s does not have receiver for function %s!\n", message.objectName.c_str(),
                  message.methodName.c_str());
}
} // namespace

void PluginMessageQueue::Append(int count, const PluginMessage* messages)
{
    std::lock_guard<Mutex> lock(m_Mutex);
    m_Messages.insert(m_Messages.end(), messages, messages + count);
}

size_t PluginMessageQueue::GetCount()
{
    std::lock_guard<Mutex> lock(m_Mutex);
    return m_Messages.size();
}

PluginMessageQueue& GetPluginMessageQueue() { return GetRuvovProcess().messages; }

void DeliverQueuedMessages(PluginMessageQueue& queue)
{
    std::lock_guard<Mutex> lock(queue.m_Mutex);
    // The length is read again each time: a handler may append, and the
    // array may move, so each message is taken out before it is delivered.
    for (size_t i = 0; i < queue.m_Messages.size(); ++i)
    {
        PluginMessage message = std::move(queue.m_Messages[i]);
        Deliver(message);
    }
    queue.m_Messages.clear();
}

PluginMessage MakePluginMessage(const char* objectName, const char* methodName, const char* message)
{
    PluginMessage made;
    made.objectName = objectName ? objectName : "";
    made.methodName = methodName ? methodName : "";
    made.argument.text = message ? message : "";
    return made;
}

extern "C" void SendMessageToGameObject(const char* objectName, const char* methodName, const char* message)
{
    PluginMessage queued = MakePluginMessage(objectName, methodName, message);
    GetPluginMessageQueue().Append(1, &queued);
}
