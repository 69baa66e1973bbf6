#include "Runtime/SerializedFile/IDCollectorFunctor.h"

#include "Runtime/Core/Objects/PPtr.h"

Object* IDCollectorFunctor::Follow(int instanceID, TransferMetaFlags metaFlags)
{
    if (!(metaFlags & kStrongPPtrMetaFlag))
        return nullptr;
    return PPtr<Object>(instanceID); // loads the object when it is not loaded yet
}

void CollectPPtrs(Object& object, std::set<int>& collected)
{
    IDCollectorFunctor functor(collected);
    functor.Walk(object);
}
