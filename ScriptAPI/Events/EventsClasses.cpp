/*
 * Describes the event classes to the script runtime: their script names, flags, serialized fields
 * with former names, and the references the collector has to follow. RegisterEventsClasses drives
 * this, going from base classes to derived ones and from the plain classes to the open generic
 * definitions. Those definitions live in runtime slots selected by tag types and get their names
 * on first use, so they can be requested before registration. DeclareListenerObjectFields is a
 * separate step, because it needs the engine object class.
 */
#include "Platform/ScriptRuntime/Generic.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Events/PersistentCall.h"
#include "ScriptAPI/Events/RuvovEvent.h"
#include "ScriptAPI/Serialization/FormerlySerializedAsAttribute.h"
#include "ScriptAPI/Serialization/ISerializationCallbackReceiver.h"
#include "ScriptAPI/Serialization/SerializeField.h"

#include <utility>

namespace DivivUvozev::Events
{
namespace
{
constexpr const char* kNamespace = "DivivUvozev.Events";
constexpr uint32_t kPrivate = ScriptRuntime::kFieldPrivate;
using Serialization::FormerlySerializedAsAttribute;

// The tags are declared but need no body: they serve as distinct types, so that each family and
// arity selects a ClassSlot of its own.
template <int N>
struct RuvovEventDefinitionTag;
template <int N>
struct InvokableCallDefinitionTag;
template <int N>
struct RuvovActionDefinitionTag;
struct CachedInvokableCallDefinitionTag;

// Names a definition's shell once (the shell's own once flag: a definition
// is never described as a generic instance).
void Name(ScriptRuntime::Class& definition, const char* name, int arity)
{
    // Both the accessors and the registration reach this, possibly from several threads; call_once
    // lets one caller write the strings while the others wait. The name "RuvovEvent" with arity 2
    // becomes "RuvovEvent`2".
    std::call_once(definition.describeOnce, [&] {
        definition.nameSpace = kNamespace;
        definition.name = std::string(name) + "`" + std::to_string(arity);
    });
}

// One open class per arity, named on first use so that instances made
// before the image is registered carry the name too.
template <template <int> class Tag>
ScriptRuntime::Class& Definition(int arity, const char* name)
{
    // A template argument must be known at compile time while arity arrives at run time, so the
    // four instantiations are put in a table and indexed. Arity 1 takes entry 0 and arity 4 takes
    // entry 3. Callers must stay within 1 to 4, and a fifth arity would need another entry here.
    constexpr ScriptRuntime::Class& (*kSlots[])() = {&ScriptRuntime::ClassSlot<Tag<1>>, &ScriptRuntime::ClassSlot<Tag<2>>,
                                                     &ScriptRuntime::ClassSlot<Tag<3>>, &ScriptRuntime::ClassSlot<Tag<4>>};
    ScriptRuntime::Class& definition = kSlots[arity - 1]();
    Name(definition, name, arity);
    return definition;
}

void RegisterDefinition(ScriptRuntime::Image& image, ScriptRuntime::Class& definition, ScriptRuntime::Class* parent,
                        uint32_t flags)
{
    // A copy, because the definition is passed along with its own name: the pointer from c_str()
    // stays valid even if the call assigns definition.name.
    const std::string name = definition.name;
    ScriptRuntime::DescribeGenericDefinition(definition, image, kNamespace, name.c_str(), parent, flags);
}
} // namespace

ScriptRuntime::Class& RuvovEventDefinition(int arity) { return Definition<RuvovEventDefinitionTag>(arity, "RuvovEvent"); }
ScriptRuntime::Class& RuvovActionDefinition(int arity)
{
    return Definition<RuvovActionDefinitionTag>(arity, "RuvovAction");
}
ScriptRuntime::Class& InvokableCallDefinition(int arity)
{
    return Definition<InvokableCallDefinitionTag>(arity, "InvokableCall");
}
ScriptRuntime::Class& CachedInvokableCallDefinition()
{
    // This family exists for one argument, so a single tag takes the place of the table of
    // arities.
    ScriptRuntime::Class& definition = ScriptRuntime::ClassSlot<CachedInvokableCallDefinitionTag>();
    Name(definition, "CachedInvokableCall", 1);
    return definition;
}

// Attributes follow the field they belong to, so a new field must not be inserted between a field
// and its attributes. The strings are the names stored data uses; renaming one calls for a further
// former name, or values saved under the old name lose their field.
void ArgumentCache::DescribeScriptClass(ScriptRuntime::ClassBuilder<ArgumentCache>& b)
{
    b.Name(kNamespace, "ArgumentCache")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("m_ObjectArgument", &ArgumentCache::m_ObjectArgument, kPrivate)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("objectArgument"))
        .Field("m_ObjectArgumentAssemblyTypeName", &ArgumentCache::m_ObjectArgumentAssemblyTypeName, kPrivate)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("objectArgumentAssemblyTypeName"))
        .Field("m_IntArgument", &ArgumentCache::m_IntArgument, kPrivate)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("intArgument"))
        .Field("m_FloatArgument", &ArgumentCache::m_FloatArgument, kPrivate)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("floatArgument"))
        .Field("m_StringArgument", &ArgumentCache::m_StringArgument, kPrivate)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("stringArgument"))
        .Field("m_BoolArgument", &ArgumentCache::m_BoolArgument, kPrivate)
        .Attribute<SerializeField>();
}

// m_CallState carries two former names, so data from either naming still finds it. m_Target is
// described here with its declared type, System::Object, and gets the engine's object class later
// from DeclareListenerObjectFields.
void PersistentCall::DescribeScriptClass(ScriptRuntime::ClassBuilder<PersistentCall>& b)
{
    b.Name(kNamespace, "PersistentCall")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("m_Target", &PersistentCall::m_Target, kPrivate)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("instance"))
        .Field("m_MethodName", &PersistentCall::m_MethodName, kPrivate)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("methodName"))
        .Field("m_Mode", &PersistentCall::m_Mode, kPrivate)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("mode"))
        .Field("m_Arguments", &PersistentCall::m_Arguments, kPrivate)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("arguments"))
        .Field("m_CallState", &PersistentCall::m_CallState, kPrivate)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("m_Enabled"))
        .Attribute(FormerlySerializedAsAttribute::New("enabled"));
}

void PersistentCallGroup::DescribeScriptClass(ScriptRuntime::ClassBuilder<PersistentCallGroup>& b)
{
    b.Name(kNamespace, "PersistentCallGroup")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("m_Calls", &PersistentCallGroup::m_Calls, kPrivate)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("m_Listeners"));
}

// The stored listeners are an ordinary described field, but the bound calls sit in a native
// InvokableCallList that the field table does not mention. NativeReferences supplies the visitor
// that reports them; without it the collector would not learn of targets reached through runtime
// listeners.
void RuvovEventBase::DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEventBase>& b)
{
    b.Name(kNamespace, "RuvovEventBase")
        .Flags(ScriptRuntime::kClassAbstract | ScriptRuntime::kClassSerializable)
        .Implements<ISerializationCallbackReceiver>()
        .Field("m_PersistentCalls", &RuvovEventBase::m_PersistentCalls, kPrivate)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("m_PersistentListeners"))
        .Field("m_TypeName", &RuvovEventBase::m_TypeName, kPrivate)
        .Attribute<SerializeField>()
        .Method<&RuvovEventBase::OnBeforeSerialize>("OnBeforeSerialize")
        .Method<&RuvovEventBase::OnAfterDeserialize>("OnAfterDeserialize")
        .NativeReferences(&RuvovEventBase::VisitReferences);
}

void RuvovEventBase::VisitReferences(System::Object& event, const ScriptRuntime::SlotVisitor& visit)
{
    // The cast is unchecked. It holds because this visitor is registered for RuvovEventBase, so
    // the objects handed in are of that class or derived from it.
    static_cast<RuvovEventBase&>(event).m_Calls.VisitCalls(visit);
}

// Fields are matched by their registered names. If a name changes in the describe functions above
// and not here, nothing matches, and the field keeps its old type without any error. The fields
// store the address of engineObject.type, so that class must outlive them.
void DeclareListenerObjectFields(ScriptRuntime::Class& engineObject)
{
    const std::pair<ScriptRuntime::Class*, const char*> fields[] = {{ScriptRuntime::ClassOf<PersistentCall>(), "m_Target"},
                                                                     {ScriptRuntime::ClassOf<ArgumentCache>(), "m_ObjectArgument"}};
    for (const auto& [klass, name] : fields)
        for (ScriptRuntime::Field& field : klass->fields)
            if (field.name == name)
                field.type = &engineObject.type;
}

void RegisterEventsClasses(ScriptRuntime::Image& image)
{
    using ScriptRuntime::ClassBuilder;
    // Both enums are types of PersistentCall fields and are named before that class is registered.
    ClassBuilder<PersistentListenerMode>(image).Name(kNamespace, "PersistentListenerMode");
    ClassBuilder<RuvovEventCallState>(image).Name(kNamespace, "RuvovEventCallState");
    ScriptRuntime::RegisterClass<ArgumentCache>(image);
    ScriptRuntime::RegisterClass<PersistentCall>(image);
    ScriptRuntime::RegisterClass<PersistentCallGroup>(image);

    ClassBuilder<BaseInvokableCall>(image).Name(kNamespace, "BaseInvokableCall").Flags(ScriptRuntime::kClassAbstract);
    // Delegate is a native member, not a script field, so it is listed separately to let the
    // collector follow the call to its delegate and on to the target.
    ClassBuilder<InvokableCall<>>(image)
        .Name(kNamespace, "InvokableCall")
        .Base<BaseInvokableCall>()
        .NativeMembers<&InvokableCall<>::Delegate>();
    // Registered before RuvovEvent<>, which names it as its base.
    ScriptRuntime::RegisterClass<RuvovEventBase>(image);
    ClassBuilder<RuvovEvent<>>(image)
        .Name(kNamespace, "RuvovEvent")
        .Base<RuvovEventBase>()
        .Flags(ScriptRuntime::kClassSerializable)
        .Method<&RuvovEvent<>::Invoke>("Invoke");

    ScriptRuntime::Class* multicast = ScriptRuntime::ClassOf<System::MulticastDelegate>();
    // Covers the arities the slot table provides, with three definitions for each, 12 in all. The
    // bound must change together with that table.
    for (int arity = 1; arity <= 4; ++arity)
    {
        // The generic events are abstract, unlike the plain RuvovEvent above.
        RegisterDefinition(image, RuvovEventDefinition(arity), ScriptRuntime::ClassOf<RuvovEventBase>(),
                           ScriptRuntime::kClassAbstract | ScriptRuntime::kClassSerializable);
        RegisterDefinition(image, InvokableCallDefinition(arity), ScriptRuntime::ClassOf<BaseInvokableCall>(), 0);
        RegisterDefinition(image, RuvovActionDefinition(arity), multicast, ScriptRuntime::kClassSealed);
    }
    // Comes after the loop because its parent, "InvokableCall`1", is described there in the pass
    // for arity 1.
    RegisterDefinition(image, CachedInvokableCallDefinition(), &InvokableCallDefinition(1), 0);
}
} // namespace DivivUvozev::Events
