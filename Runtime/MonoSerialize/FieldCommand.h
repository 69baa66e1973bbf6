#pragma once
// The serialization program of a script class: a flat list of commands, one
// per serialized value in serialization order, each an operation chosen by
// the field's type plus the arguments it needs. Nested classes are flattened
// into the same list: their command is followed by the commands of their
// fields, which it runs itself.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Scripting/ScriptingMethod.h"

#include <cstdint>

struct FieldCommand;
struct FieldTransferContext;
struct ArrayElementContext;

using FieldCommandCallback = void (*)(const FieldCommand& command, FieldTransferContext& context);
using ArrayElementCallback = void (*)(const FieldCommand& command, ArrayElementContext& context);

struct FieldCommand
{
    FieldCommandCallback callback = nullptr;
    ScriptingFieldPtr field = nullptr;
    const char* name = nullptr;
    const char* typeName = nullptr;   // the type-tree type of the field node
    ScriptingClassPtr fieldClass = nullptr;
    int typeCode = 0;
    int offset = 0;                   // from the start of an object, header included
    TransferMetaFlags metaFlags = 0;
    // Single values: the field class and code again; arrays and lists: the element's.
    ScriptingClassPtr elementClass = nullptr;
    int elementTypeCode = 0;
    const char* elementClassName = nullptr;  // the element node's type name of arrays
    ArrayElementCallback elementCallback = nullptr;
    std::uint32_t commandCount = 0;   // inline commands that follow and belong to this one
    bool readsStream = true;          // every read of it consumes bytes
    bool elementsReadStream = false;  // nested-class arrays: each element consumes bytes
    // Serialization callbacks only.
    ScriptingMethod method;
    std::uint8_t before = 0;
    std::uint8_t after = 0;
};

struct FieldCommandList
{
    FieldCommandList() : commands(kMemDynamicArray) {}

    // Throws std::bad_alloc when the list cannot grow.
    void Append(const FieldCommand& command);
    void Append(const FieldCommand* first, const FieldCommand* last);

    DynamicArray<FieldCommand> commands;
    bool depthErrorReported = false;
};

// Identifies a list: the visitor's code and whether only commands that can
// touch object references are kept.
struct FieldCommandKey
{
    std::uint8_t visitorCode = 0;
    std::uint8_t referencesOnly = 0;
    bool operator==(const FieldCommandKey&) const = default;
};

struct FieldCommandCursor
{
    const FieldCommand* current = nullptr;
    const FieldCommand* end = nullptr;
    std::size_t Remaining() const { return std::size_t(end - current); }
};

// What every command runs against. The data pointer is a script object
// (isObject) or a value stored inline in its container, whose field offsets
// are then taken less the object header.
struct FieldTransferContext
{
    bool isObject = true;
    void* data = nullptr;
    ScriptingClassPtr klass = nullptr;
    FieldCommandCursor* cursor = nullptr;
    void* visitor = nullptr;
};

template<class V> V& VisitorOf(const FieldTransferContext& context) { return *static_cast<V*>(context.visitor); }

// The address of a field's value; null when the context has no data.
void* FieldAddress(const FieldTransferContext& context, int offset);

// Runs the commands from the cursor to its end.
void RunFieldCommands(FieldCommandCursor& cursor, FieldTransferContext& context);
// Takes the next count commands off the outer cursor and runs them with context.
void RunInlineCommands(FieldCommandCursor& outer, std::uint32_t count, FieldTransferContext& context);
