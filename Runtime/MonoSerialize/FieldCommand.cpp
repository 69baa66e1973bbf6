/*
 * Grows command lists and runs them through a cursor that the context shares with the running
 * command.
 */
#include "Runtime/MonoSerialize/FieldCommand.h"

#include "Platform/ScriptRuntime/Object.h"

#include <new>

void FieldCommandList::Append(const FieldCommand& command)
{
    if (!commands.push_back(command))
        throw std::bad_alloc();
}

void FieldCommandList::Append(const FieldCommand* first, const FieldCommand* last)
{
    // Room for the whole range is reserved first, so the push_back results below need no test.
    if (!commands.reserve(commands.size() + std::size_t(last - first)))
        throw std::bad_alloc();
    for (; first != last; ++first)
        commands.push_back(*first);
}

void* FieldAddress(const FieldTransferContext& context, int offset)
{
    if (!context.data)
        return nullptr;
    // With a 16-byte header, offset 24 means 24 bytes into an object but 8 into an inline value,
    // which has no header.
    std::ptrdiff_t delta = context.isObject ? offset : offset - std::ptrdiff_t(ScriptRuntime::kObjectHeaderSize);
    return static_cast<char*>(context.data) + delta;
}

void RunFieldCommands(FieldCommandCursor& cursor, FieldTransferContext& context)
{
    FieldCommandCursor* outer = context.cursor;
    context.cursor = &cursor;
    while (cursor.current != cursor.end)
    {
        // Advance before the call: a nested-class command must find the cursor at its own inline
        // commands.
        const FieldCommand& command = *cursor.current++;
        command.callback(command, context);
    }
    context.cursor = outer;
}

void RunInlineCommands(FieldCommandCursor& outer, std::uint32_t count, FieldTransferContext& context)
{
    // Count 3 with 5 left runs 3 and leaves the outer cursor 2; with 2 left it runs 2.
    std::size_t taken = count < outer.Remaining() ? count : outer.Remaining();
    FieldCommandCursor inner{outer.current, outer.current + taken};
    outer.current += taken;
    RunFieldCommands(inner, context);
}
