#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Events/PersistentCall.h"

namespace DivivUvozev::Events
{
namespace
{
constexpr const char* kNamespace = "DivivUvozev.Events";
constexpr uint32_t kSerializedPrivate = ScriptRuntime::kFieldPrivate;
} // namespace

void ArgumentCache::DescribeScriptClass(ScriptRuntime::ClassBuilder<ArgumentCache>& b)
{
    b.Name(kNamespace, "ArgumentCache")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("m_ObjectArgument", &ArgumentCache::m_ObjectArgument, kSerializedPrivate)
        .Field("m_ObjectArgumentAssemblyTypeName", &ArgumentCache::m_ObjectArgumentAssemblyTypeName, kSerializedPrivate)
        .Field("m_IntArgument", &ArgumentCache::m_IntArgument, kSerializedPrivate)
        .Field("m_FloatArgument", &ArgumentCache::m_FloatArgument, kSerializedPrivate)
        .Field("m_StringArgument", &ArgumentCache::m_StringArgument, kSerializedPrivate)
        .Field("m_BoolArgument", &ArgumentCache::m_BoolArgument, kSerializedPrivate);
}

void PersistentCall::DescribeScriptClass(ScriptRuntime::ClassBuilder<PersistentCall>& b)
{
    b.Name(kNamespace, "PersistentCall")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("m_Target", &PersistentCall::m_Target, kSerializedPrivate)
        .Field("m_MethodName", &PersistentCall::m_MethodName, kSerializedPrivate)
        .Field("m_Mode", &PersistentCall::m_Mode, kSerializedPrivate)
        .Field("m_Arguments", &PersistentCall::m_Arguments, kSerializedPrivate)
        .Field("m_CallState", &PersistentCall::m_CallState, kSerializedPrivate);
}

void PersistentCallGroup::DescribeScriptClass(ScriptRuntime::ClassBuilder<PersistentCallGroup>& b)
{
    b.Name(kNamespace, "PersistentCallGroup")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("m_Calls", &PersistentCallGroup::m_Calls, kSerializedPrivate);
}

void RegisterEventsClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::ClassBuilder<PersistentListenerMode>(image).Name(kNamespace, "PersistentListenerMode");
    ScriptRuntime::ClassBuilder<RuvovEventCallState>(image).Name(kNamespace, "RuvovEventCallState");
    ScriptRuntime::RegisterClass<ArgumentCache>(image);
    ScriptRuntime::RegisterClass<PersistentCall>(image);
    ScriptRuntime::RegisterClass<PersistentCallGroup>(image);
}
} // namespace DivivUvozev::Events
