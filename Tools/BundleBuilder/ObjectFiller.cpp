/*
 * Round-trips an engine object through its own serialized form: the current state is written to
 * bytes, the JSON values are set in those bytes with the type tree as the map, and the result is
 * read back into the same object.
 */
#include "Tools/BundleBuilder/ObjectFiller.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/SerializedFile/MemoryCacheReader.h"
#include "Runtime/SerializedFile/MemorySerialization.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

void FillObject(Object& object, const nlohmann::json& fields, const FieldContext& context)
{
    TypeTree tree;
    GenerateTypeTree(object, tree);
    DynamicArray<std::uint8_t> stored;
    WriteObjectToVector(object, stored);
    const std::vector<std::uint8_t> bytes =
        ApplyFieldValues(tree, std::vector<std::uint8_t>(stored.begin(), stored.end()), fields, context);

    DynamicArray<std::uint8_t> filled;
    filled.assign(bytes.begin(), bytes.end());
    MemoryCacheReader reader(filled);
    BinaryReadTransfer transfer(kNoTransferInstructionFlags);
    CachedReader& cache = transfer.GetCachedReader();
    cache.InitRead(reader, 0, filled.size());
    object.VirtualTransfer(transfer);
    const bool outOfBounds = cache.IsOutOfBounds();
    const std::size_t end = cache.End();
    // The read must end exactly on the last byte, since an overrun or leftover bytes mean that the
    // reader and the patched layout disagree. The object has already been written to when this
    // throws.
    if (outOfBounds || end != filled.size())
        throw ContentError(context.where, "the class " + std::string(object.GetClassName()) +
                                              " did not read back the fields it was given");
}
