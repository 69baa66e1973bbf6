#include "Runtime/Core/Objects/ReferenceWalk.h"

#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"

void ReferenceWalk::Walk(Object& object)
{
    if (m_Visited->insert(object.GetInstanceID()).second)
        m_Pending.push_back(&object);
    while (!m_Pending.empty())
    {
        m_Referrer = m_Pending.back();
        m_Pending.pop_back();
        PPtrRemapTransfer transfer(kNoTransferInstructionFlags, false);
        transfer.SetGenerateIDFunctor(this);
        m_Referrer->VirtualTransfer(transfer);
    }
    m_Referrer = nullptr;
}

int ReferenceWalk::GenerateInstanceID(int instanceID, TransferMetaFlags metaFlags)
{
    if (instanceID == 0 || m_Visited->contains(instanceID))
        return instanceID;
    if (Object* object = Follow(instanceID, metaFlags))
    {
        m_Visited->insert(instanceID);
        m_Pending.push_back(object);
    }
    return instanceID;
}
