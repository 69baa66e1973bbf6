/*
 * Lets a behaviour's script method read or write network state through a temporary script object.
 * The packer's address goes into that object's pointer field, the method is invoked with the
 * object and the message info, and the field is cleared again. Pack and Unpack keep the packer on
 * their stack, so a script that holds on to the object must not find the old address in it.
 */
#include "Runtime/Network/NetworkViewScriptState.h"

#include <cstring>

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Network/NetworkPacker.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"
#include "Runtime/Scripting/ScriptingObjects.h"

namespace
{
// The address of the script BitStream's "m_Ptr" field, or null.
void** BitStreamPointerField(ScriptingObjectPtr bitStream)
{
    if (bitStream == nullptr)
        return nullptr;
    ScriptingFieldPtr field = ScriptingClassGetField(ScriptingObjectGetClass(bitStream), "m_Ptr");
    if (field == nullptr)
        return nullptr;
    return reinterpret_cast<void**>(reinterpret_cast<char*>(bitStream) + ScriptingFieldGetOffset(field));
}
} // namespace

void SerializeScriptState(NetworkPacker& packer, MonoBehaviour& behaviour, const NetworkMessageInfo& info)
{
    Ruvov::GameObject* gameObject = behaviour.GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive() || behaviour.GetInstance() == nullptr)
        return;
    const ScriptingMethod method = behaviour.GetCachedMethod(kOnSerializeNetworkViewMethod);
    MonoManager* mono = GetMonoManagerIfExists();
    // A script that lacks the method takes no part, and nothing goes through the packer.
    if (method.IsEmpty() || mono == nullptr || mono->GetCommonClasses().bitStream == nullptr)
        return;
    ScriptingObjectRef stream = ScriptingObjectNew(mono->GetCommonClasses().bitStream);
    void** pointer = BitStreamPointerField(stream.Get());
    if (pointer == nullptr)
        return;
    *pointer = &packer;
    // The invocation is given the struct's address, so it gets a local copy and not the caller's
    // const info.
    NetworkMessageInfo scriptInfo = info;
    ScriptingInvocation invocation(method);
    invocation.object = behaviour.GetInstance();
    invocation.objectInstanceIDContextForException = behaviour.GetInstanceID();
    invocation.arguments.AddObject(stream.Get());
    invocation.arguments.AddStruct(&scriptInfo);
    invocation.Invoke();
    *pointer = nullptr;
}
