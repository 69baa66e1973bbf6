#include "Runtime/SerializedFile/IDCollectorFunctor.h"

#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"

int IDCollectorFunctor::GenerateInstanceID(int instanceID, TransferMetaFlags metaFlags)
{
    if (!(metaFlags & kStrongPPtrMetaFlag))
        return instanceID;
    // Loads the object from its file when it is not loaded yet.
    Object* object = PPtr<Object>(instanceID);
    if (!object || !m_Collected->insert(instanceID).second)
        return instanceID;
    m_Pending.push_back(object);
    if (!m_Visiting)
        VisitPending();
    return instanceID;
}

void IDCollectorFunctor::VisitPending()
{
    m_Visiting = true;
    while (!m_Pending.empty())
    {
        Object* object = m_Pending.back();
        m_Pending.pop_back();
        PPtrRemapTransfer transfer(kNoTransferInstructionFlags, false);
        transfer.SetGenerateIDFunctor(this);
        object->VirtualTransfer(transfer);
    }
    m_Visiting = false;
}

void CollectPPtrs(Object& object, std::set<int>& collected)
{
    IDCollectorFunctor functor(collected);
    functor.GenerateInstanceID(object.GetInstanceID(), IDCollectorFunctor::kStrongPPtrMetaFlag);
}
