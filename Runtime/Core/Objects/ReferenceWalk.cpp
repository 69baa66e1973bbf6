#include "Runtime/Core/Objects/ReferenceWalk.h"

#include "Runtime/Core/Objects/Object.h"

void ReferenceWalk::Walk(Object& object)
{
    if (MarkVisited(object.GetInstanceID()))
        m_Pending.push_back(&object);
    while (!m_Pending.empty())
    {
        m_Referrer = m_Pending.back();
        m_Pending.pop_back();
        // A transfer is left as made when its flags are back to none (the
        // meta-flag stack only ever holds growing unions of flags); one left
        // otherwise by an unbalanced transfer is made afresh.
        if (m_Transfer.GetMetaFlags() != 0 || m_Transfer.GetFlags() != kNoTransferInstructionFlags)
            m_Transfer = PPtrRemapTransfer(kNoTransferInstructionFlags, false);
        m_Transfer.SetGenerateIDFunctor(this);
        m_Referrer->VirtualTransfer(m_Transfer);
    }
    m_Referrer = nullptr;
}

int ReferenceWalk::GenerateInstanceID(int instanceID, TransferMetaFlags metaFlags)
{
    if (instanceID == 0 || WasVisited(instanceID))
        return instanceID;
    if (Object* object = Follow(instanceID, metaFlags))
    {
        MarkVisited(instanceID);
        m_Pending.push_back(object);
    }
    return instanceID;
}
