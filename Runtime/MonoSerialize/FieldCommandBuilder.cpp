/*
 * Compiles a script class into the flat command list that a visitor later runs. BuildFieldCommands
 * walks the base classes first, then the class's own fields; IsFieldSerialized filters them and
 * AddFieldCommand turns the survivors into array, single-value or nested-class commands. Nested
 * classes recurse into BuildFieldCommands with a greater depth, and the depth limit ends
 * composition cycles. The list also carries a flag that keeps the depth error to one report per
 * build.
 */
#include "Runtime/MonoSerialize/FieldCommandBuilder.h"

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/InternedName.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/MonoSerialize/ArrayFieldCommands.h"
#include "Runtime/MonoSerialize/CallbackReceiverCommand.h"
#include "Runtime/MonoSerialize/FormerFieldNames.h"
#include "Runtime/MonoSerialize/NestedClassCommands.h"
#include "Runtime/MonoSerialize/SingleValueCommands.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"
#include "Runtime/Scripting/ScriptingRuntime.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Console line numbers of this file's messages.
constexpr int kDepthLimitLine = 67;       // "Serialization depth limit exceeded at ..."
constexpr int kUnsupportedEnumLine = 190; // the unsupported enum type message

namespace
{
using namespace ScriptRuntime;

// Character, 16-bit and unsigned 32-bit and 64-bit integers are not
// serialized as single fields or arrays.
constexpr std::uint32_t kUnserializedTypeCodes = 0xEC8;

// The range test must come first, as shifting a 32-bit value by a negative amount or by 32 and
// more is undefined. Code 6 gives 0xEC8 >> 6 = 0x3B, which is odd, so it is refused; code 8 gives
// 0xE, which is even, so it passes.
bool IsUnserializedTypeCode(int code) { return code >= 0 && code <= 11 && ((kUnserializedTypeCodes >> code) & 1) != 0; }

// Class Item in namespace Game gives "Game::Item"; with a null or empty namespace the result is
// just "Item".
std::string QualifiedClassName(ScriptingClassPtr klass)
{
    const char* nameSpace = ScriptingClassGetNamespace(klass);
    if (nameSpace && *nameSpace)
        return std::string(nameSpace) + "::" + ScriptingClassGetName(klass);
    return ScriptingClassGetName(klass);
}

void ReportDepthLimit(FieldCommandList& list, ScriptingClassPtr klass)
{
    if (list.depthErrorReported)
        return;
    list.depthErrorReported = true;
    // Stays 0, so the message names no script asset, when off the main thread or when no lookup
    // service is installed.
    int context = 0;
    const ScriptSerializationServices& services = GetScriptSerializationServices();
    if (Thread::CurrentThreadIsMainThread() && services.scriptAssetInstanceIDForClass)
        context = services.scriptAssetInstanceIDForClass(klass);
    std::string message = "Serialization depth limit exceeded at '" + QualifiedClassName(klass) +
                          "'. There may be an object composition cycle in one or more of your serialized classes.";
    LogAt(message, {kDepthLimitLine}, kLogModeError, context);
}

// Compares exact classes, so a user class derived from one of these does not stop the walk up the
// bases.
bool IsBuildStopClass(ScriptingClassPtr klass, const ScriptSerializationClasses& classes)
{
    return klass == classes.monoBehaviour || klass == classes.scriptableObject || klass == classes.systemObject;
}

template<class V>
void AddCallbackReceiver(const FieldCommandBuilder& builder, FieldCommandList& list, bool before)
{
    FieldCommand command;
    if (MakeCallbackReceiverCommand(builder.klass, *builder.classes, before, command))
    {
        // The callback is bound to the visitor type here, as MakeCallbackReceiverCommand does not
        // know it. A class without the method adds no command.
        command.callback = &InvokeSerializationCallback<V>;
        list.Append(command);
    }
}
} // namespace

// A null on either side counts as not derived, so a base class that was not found simply matches
// nothing.
bool IsDerivedFrom(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    return klass && base && ScriptingClassIsSubclassOf(klass, base);
}

// Leaves metaFlags to IsFieldSerialized, which therefore has to run before MakeFieldCommand copies
// them.
ScriptFieldInfo MakeScriptFieldInfo(ScriptingFieldPtr field, const FieldCommandBuilder& builder)
{
    ScriptFieldInfo info;
    info.field = field;
    info.fieldType = ScriptingFieldGetType(field);
    info.fieldClass = info.fieldType->klass;
    info.typeCode = ScriptingTypeGetTypeCode(info.fieldType);
    info.attributes = ScriptingFieldGetFlags(field);
    info.name = ScriptingFieldGetName(field);
    info.key = builder.key;
    info.depth = builder.depth;
    info.classes = builder.classes;
    return info;
}

bool IsArrayOrListClass(ScriptingClassPtr klass)
{
    return klass && (ScriptingTypeGetTypeCode(ScriptingClassGetType(klass)) == kTypeSZArray || IsScriptingGenericList(klass));
}

// Decides whether a class may be flattened into its container's list. The serializable flag alone
// is not enough: the class must be concrete and come from one of the scripting assemblies. Core
// library classes such as Dictionary carry the flag too and are refused.
bool IsSerializableNestedClass(ScriptingClassPtr klass)
{
    if (!klass || (ScriptingClassGetFlags(klass) & kClassSerializable) == 0)
        return false;
    if (ScriptingClassIsAbstract(klass) || ScriptingClassIsInterface(klass))
        return false;
    ScriptingImagePtr image = ScriptingClassGetImage(klass);
    if (image == GetScriptingCoreLibraryImage())
        return false;
    std::vector<ScriptingImagePtr> images;
    GetScriptingAssemblyImages(images);
    return std::find(images.begin(), images.end(), image) != images.end();
}

// Applies the exclusions first, then looks for a reason to include the field. Public access or an
// attribute therefore cannot bring back a field that an earlier test refused.
bool IsFieldSerialized(FieldCommandList& list, ScriptingClassPtr klass, int depth, ScriptFieldInfo& info,
                       const ScriptSerializationClasses& classes)
{
    info.metaFlags = 0x800;
    // Any one of the bits 0x10, 0x20 and 0x80 is enough to refuse the field.
    if (info.attributes & 0xB0)
        return false;
    if (IsUnserializedTypeCode(info.typeCode))
        return false;
    if (info.typeCode == kTypeSZArray)
    {
        // An array is also judged by its element type, so an array of characters is refused like a
        // single character.
        ScriptingClassPtr element = ScriptingTypeGetClassOrElementClass(info.fieldType);
        if (IsUnserializedTypeCode(ScriptingTypeGetTypeCode(ScriptingClassGetType(element))))
            return false;
    }
    if (info.typeCode == kTypeClass)
    {
        if (IsDerivedFrom(info.fieldClass, classes.multicastDelegate))
            return false;
        // A class holding a field of its own type, such as a Node with a Node next, would expand
        // without end. Engine objects are exempt from this test. Longer cycles, A holding B
        // holding A, pass here and are cut by the depth limit below.
        if (info.fieldClass == ScriptingFieldGetParent(info.field) && !IsDerivedFrom(info.fieldClass, classes.engineObject))
            return false;
    }
    // Only fields that could lead deeper are dropped at the limit; plain values in the same class
    // are still kept.
    if (depth >= kMaxSerializationDepth && (info.typeCode == kTypeClass || IsArrayOrListClass(info.fieldClass)))
    {
        ReportDepthLimit(list, klass);
        return false;
    }
    if (std::strchr(info.name, '.'))
        return false;
    // A non-public field needs an attribute, either on the class that declares it or on the field
    // itself. An attribute class that is null counts as absent.
    if (IsPublicFieldAccess(info.attributes))
        return true;
    if (classes.serializePrivateVariables && ScriptingClassHasAttribute(klass, classes.serializePrivateVariables))
        return true;
    return classes.serializeField && ScriptingFieldHasAttribute(klass, info.field, classes.serializeField);
}

// Fills in what holds for a single value. The callback stays null and must be set before the
// command is run, because RunFieldCommands calls it without a test.
FieldCommand MakeFieldCommand(const ScriptFieldInfo& info)
{
    FieldCommand command;
    command.field = info.field;
    command.name = info.name;
    command.typeName = ScriptingClassGetName(info.fieldClass);
    command.fieldClass = info.fieldClass;
    command.typeCode = info.typeCode;
    command.offset = ScriptingFieldGetOffset(info.field);
    command.metaFlags = info.metaFlags;
    command.elementClass = info.fieldClass;
    command.elementTypeCode = info.typeCode;
    return command;
}

// Class Texture gives "PPtr<$Texture>". The text is interned because commands hold bare character
// pointers, while the string built here dies on return.
const char* ObjectReferenceTypeName(ScriptingClassPtr klass)
{
    // Full class names, however long: a cut name could make two classes'
    // type trees compare equal.
    return ScriptRuntime::InternName("PPtr<$" + std::string(ScriptingClassGetName(klass)) + ">");
}

void ReportUnsupportedEnum(ScriptingFieldPtr field)
{
    std::string message = FormatUnsupportedEnumTypeMessage(field);
    LogAt(message, {kUnsupportedEnumLine});
}

// The order of appending is the order of execution and of the stream: before callback, inherited
// fields, own fields, after callback. For a base class isBaseClass is true, which leaves the
// callbacks to the most derived class, so they are not run once per level.
template<class V>
void BuildFieldCommands(const FieldCommandBuilder& builder, FieldCommandList& list, bool isBaseClass)
{
    const ScriptSerializationClasses& classes = *builder.classes;
    bool receiver = !isBaseClass && IsDerivedFrom(builder.klass, classes.iSerializationCallbackReceiver);
    if (receiver)
        AddCallbackReceiver<V>(builder, list, true);

    ScriptingClassPtr parent = ScriptingClassGetParent(builder.klass);
    if (parent && !IsBuildStopClass(parent, classes))
    {
        // The copy keeps the same depth: inheritance does not count towards the depth limit,
        // nesting does.
        FieldCommandBuilder parentBuilder = builder;
        parentBuilder.klass = parent;
        BuildFieldCommands<V>(parentBuilder, list, true);
    }

    std::vector<ScriptingFieldPtr> fields;
    ScriptingClassGetFields(builder.klass, fields);
    for (ScriptingFieldPtr field : fields)
    {
        ScriptFieldInfo info = MakeScriptFieldInfo(field, builder);
        if (!IsFieldSerialized(list, builder.klass, builder.depth, info, classes))
            continue;
        RecordFormerFieldNames(builder.klass, field, classes.formerlySerializedAsAttribute);
        AddFieldCommand<V>(builder, info, list);
    }

    // Must come last, so that the callback finds all fields, inherited ones included, already
    // read.
    if (receiver)
        AddCallbackReceiver<V>(builder, list, false);
}

template<class V>
void AddFieldCommand(const FieldCommandBuilder& builder, ScriptFieldInfo& info, FieldCommandList& list)
{
    if (IsArrayOrListClass(info.fieldClass))
        return AddArrayFieldCommand<V>(builder, info, list);

    FieldCommand command = MakeFieldCommand(info);
    // A type with a callback of its own takes precedence over being flattened as a nested class. A
    // type with neither adds no command and takes no part in the stream.
    ChosenCallback chosen = ChooseFieldCallback<V>(command, info);
    if (chosen.callback)
    {
        // In a references-only list, a value that cannot hold a reference is left out.
        if (builder.key.referencesOnly && !chosen.touchesReferences)
            return;
        command.callback = chosen.callback;
        list.Append(command);
    }
    else if (info.typeCode == kTypeValueType || info.typeCode == kTypeClass)
        AddNestedClassCommands<V>(builder, info, list);
}

template<class V>
void AddNestedClassCommands(const FieldCommandBuilder& builder, ScriptFieldInfo& info, FieldCommandList& list)
{
    if (!IsSerializableNestedClass(info.fieldClass))
        return;
    FieldCommandBuilder nestedBuilder = builder;
    nestedBuilder.klass = info.fieldClass;
    nestedBuilder.depth = builder.depth + 1;
    // Built in a separate list because the parent command goes first and must already state how
    // many commands follow it.
    FieldCommandList nested;
    // The flag is handed down and taken back, so a cycle met along several fields is still
    // reported once.
    nested.depthErrorReported = list.depthErrorReported;
    BuildFieldCommands<V>(nestedBuilder, nested, false);
    list.depthErrorReported = nested.depthErrorReported;
    // Without this filter an empty nested class still gets its command. Callback commands count as
    // content here, so a nested class that has them is kept even with no reference fields.
    if (builder.key.referencesOnly && nested.commands.empty())
        return;

    FieldCommand command = MakeFieldCommand(info);
    command.callback = &TransferNestedClassField<V>;
    // Counts all levels below, not just direct fields. A class with an int and an inner class of
    // two floats yields int, inner, float, float: the count is 4 here and 2 on the inner command.
    command.commandCount = std::uint32_t(nested.commands.size());
    // The command itself consumes no bytes; the inline commands after it do, and they carry their
    // own flags.
    command.readsStream = false;
    list.Append(command);
    list.Append(nested.commands.begin(), nested.commands.end());
}

// The templates are defined in this .cpp, so a new visitor type needs a line in each of the three
// groups below before other sources can link against it.
template void BuildFieldCommands<TypeTreeTransfer>(const FieldCommandBuilder&, FieldCommandList&, bool);
template void BuildFieldCommands<BinaryReadTransfer>(const FieldCommandBuilder&, FieldCommandList&, bool);
template void BuildFieldCommands<BinaryWriteTransfer>(const FieldCommandBuilder&, FieldCommandList&, bool);
template void BuildFieldCommands<PPtrRemapTransfer>(const FieldCommandBuilder&, FieldCommandList&, bool);
template void AddFieldCommand<TypeTreeTransfer>(const FieldCommandBuilder&, ScriptFieldInfo&, FieldCommandList&);
template void AddFieldCommand<BinaryReadTransfer>(const FieldCommandBuilder&, ScriptFieldInfo&, FieldCommandList&);
template void AddFieldCommand<BinaryWriteTransfer>(const FieldCommandBuilder&, ScriptFieldInfo&, FieldCommandList&);
template void AddFieldCommand<PPtrRemapTransfer>(const FieldCommandBuilder&, ScriptFieldInfo&, FieldCommandList&);
template void AddNestedClassCommands<TypeTreeTransfer>(const FieldCommandBuilder&, ScriptFieldInfo&, FieldCommandList&);
template void AddNestedClassCommands<BinaryReadTransfer>(const FieldCommandBuilder&, ScriptFieldInfo&, FieldCommandList&);
template void AddNestedClassCommands<BinaryWriteTransfer>(const FieldCommandBuilder&, ScriptFieldInfo&, FieldCommandList&);
template void AddNestedClassCommands<PPtrRemapTransfer>(const FieldCommandBuilder&, ScriptFieldInfo&, FieldCommandList&);
