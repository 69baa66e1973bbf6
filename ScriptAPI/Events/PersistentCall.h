#pragma once
// The stored listeners of an event, as the scene or asset data holds them:
// ArgumentCache (the fixed argument), PersistentCall (one listener) and
// PersistentCallGroup (the list). Fields keep their serialized names.
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Events/BaseInvokableCall.h"

namespace DivivUvozev::Events
{
class RuvovEventBase;

enum class PersistentListenerMode : int32_t
{
    EventDefined = 0,
    Void = 1,
    Object = 2,
    Int = 3,
    Float = 4,
    String = 5,
    Bool = 6,
};

enum class RuvovEventCallState : int32_t
{
    Off = 0,
    EditorAndRuntime = 1,
    RuntimeOnly = 2,
};

class ArgumentCache : public System::Object
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ArgumentCache>& b);
    const Ref<System::Object>& ruvovObjectArgument() const { return m_ObjectArgument; }
    const Ref<System::String>& ruvovObjectArgumentAssemblyTypeName() const { return m_ObjectArgumentAssemblyTypeName; }
    int32_t intArgument() const { return m_IntArgument; }
    float floatArgument() const { return m_FloatArgument; }
    const Ref<System::String>& stringArgument() const { return m_StringArgument; }
    bool boolArgument() const { return m_BoolArgument; }

    // Serialized, in this order (former names in parentheses): m_ObjectArgument
    // ("objectArgument"), m_ObjectArgumentAssemblyTypeName
    // ("objectArgumentAssemblyTypeName"), m_IntArgument ("intArgument"),
    // m_FloatArgument ("floatArgument"), m_StringArgument ("stringArgument"),
    // m_BoolArgument.
    Ref<System::Object> m_ObjectArgument;
    Ref<System::String> m_ObjectArgumentAssemblyTypeName;
    int32_t m_IntArgument = 0;
    float m_FloatArgument = 0;
    Ref<System::String> m_StringArgument;
    bool m_BoolArgument = false;
};

class PersistentCall : public System::Object
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PersistentCall>& b);
    const Ref<System::Object>& target() const { return m_Target; }
    const Ref<System::String>& methodName() const { return m_MethodName; }
    PersistentListenerMode mode() const { return m_Mode; }
    const Ref<ArgumentCache>& arguments() const { return m_Arguments; }

    // A target that is not null by engine-object equality and a method name.
    bool IsValid() const;
    // The invokable call for this listener, or null when it cannot be bound.
    Ref<BaseInvokableCall> GetRuntimeCall(RuvovEventBase* theEvent) const;
    // A cached call of the stored object, passed as null when it is not of
    // the parameter class the stored type name gives.
    static Ref<BaseInvokableCall> GetObjectCall(Ref<System::Object> target, const ScriptRuntime::Method* method,
                                                const ArgumentCache& arguments);

    // Serialized, in this order: m_Target ("instance"), m_MethodName
    // ("methodName"), m_Mode ("mode"), m_Arguments ("arguments"), m_CallState
    // ("m_Enabled", "enabled").
    Ref<System::Object> m_Target;
    Ref<System::String> m_MethodName;
    PersistentListenerMode m_Mode = PersistentListenerMode::EventDefined;
    Ref<ArgumentCache> m_Arguments = MakeRef<ArgumentCache>();
    RuvovEventCallState m_CallState = RuvovEventCallState::RuntimeOnly;
};

class InvokableCallList;

class PersistentCallGroup : public System::Object
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PersistentCallGroup>& b);
    // Appends the bound calls of the valid listeners, in stored order.
    void Initialize(InvokableCallList& invokableList, RuvovEventBase* ruvovEventBase) const;

    // Serialized ("m_Listeners").
    Ref<System::Collections::Generic::List<Ref<PersistentCall>>> m_Calls =
        MakeRef<System::Collections::Generic::List<Ref<PersistentCall>>>();
};

// Registers the events' classes into the engine image.
void RegisterEventsClasses(ScriptRuntime::Image& image);
// A listener's target and its object argument are engine objects, whose
// class the engine image (above this module) registers: declares both
// fields of that class so that they serialize as object references.
void DeclareListenerObjectFields(ScriptRuntime::Class& engineObject);

// The parameter class of mode Object: the class the stored name gives when
// it resolves, else the engine object class.
const ScriptRuntime::Class* ObjectArgumentClass(const ArgumentCache& arguments);
// "DivivUvozev.Object", or the root class when no engine image is loaded.
const ScriptRuntime::Class* EngineObjectClass();
} // namespace DivivUvozev::Events
