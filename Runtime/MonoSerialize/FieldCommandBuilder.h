#pragma once
// Building the command list of a script class for one visitor: which fields
// are serialized (the field filter), in which order (base classes first,
// serialization callbacks around them) and with which command.
#include "Runtime/MonoSerialize/FieldCommand.h"
#include "Runtime/MonoSerialize/ScriptSerializationServices.h"

#include <cstdint>

// Nesting depth at which class, array and list fields are dropped.
inline constexpr int kMaxSerializationDepth = 8;

struct FieldCommandBuilder
{
    ScriptingClassPtr klass = nullptr;       // the class being walked
    ScriptingClassPtr startClass = nullptr;  // the class the build started from
    const ScriptSerializationClasses* classes = nullptr;
    int depth = 0;
    FieldCommandKey key;
};

struct ScriptFieldInfo
{
    ScriptingFieldPtr field = nullptr;
    ScriptingClassPtr fieldClass = nullptr;  // the class of the field's type (the array class for arrays)
    ScriptingTypePtr fieldType = nullptr;
    int typeCode = 0;
    std::uint32_t attributes = 0;
    const char* name = nullptr;
    FieldCommandKey key;
    TransferMetaFlags metaFlags = 0;
    int depth = 0;
    const ScriptSerializationClasses* classes = nullptr;
};

ScriptFieldInfo MakeScriptFieldInfo(ScriptingFieldPtr field, const FieldCommandBuilder& builder);

bool IsFieldSerialized(FieldCommandList& list, ScriptingClassPtr klass, int depth, ScriptFieldInfo& info,
                       const ScriptSerializationClasses& classes);
bool IsArrayOrListClass(ScriptingClassPtr klass);
bool IsSerializableNestedClass(ScriptingClassPtr klass);
bool IsDerivedFrom(ScriptingClassPtr klass, ScriptingClassPtr base);
// A field-command argument block filled from the field.
FieldCommand MakeFieldCommand(const ScriptFieldInfo& info);
// "PPtr<$Name>", kept for the process.
const char* ObjectReferenceTypeName(ScriptingClassPtr klass);
// Logs the unsupported-enum message for the field.
void ReportUnsupportedEnum(ScriptingFieldPtr field);

template<class V> void BuildFieldCommands(const FieldCommandBuilder& builder, FieldCommandList& list, bool isBaseClass);
template<class V> void AddFieldCommand(const FieldCommandBuilder& builder, ScriptFieldInfo& info, FieldCommandList& list);
template<class V> void AddNestedClassCommands(const FieldCommandBuilder& builder, ScriptFieldInfo& info,
                                              FieldCommandList& list);
