#include "Runtime/SerializedFile/CopySerialized.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/SerializedFile/MemorySerialization.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

namespace
{
bool SameLayout(Object& source, Object& destination)
{
    TypeTree sourceTree;
    TypeTree destinationTree;
    GenerateTypeTree(source, sourceTree, kTransferForCloning);
    GenerateTypeTree(destination, destinationTree, kTransferForCloning);
    return IsEqual(sourceTree, destinationTree);
}
} // namespace

void CopySerialized(Object& source, Object& destination)
{
    if (source.GetClassID() != destination.GetClassID() || (source.NeedsPerObjectTypeTree() && !SameLayout(source, destination)))
    {
        ErrorString("Source and Destination Types do not match");
        return;
    }
    // Cloning leaves out a component's game object link, so the destination
    // stays attached where it is.
    DynamicArray<std::uint8_t> data;
    WriteObjectToVector(source, data, kTransferForCloning);
    ReadObjectFromVector(destination, data, kTransferForCloning);
    destination.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}
