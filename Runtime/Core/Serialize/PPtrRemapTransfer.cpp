/*
 * Runs instance IDs through the functor while a stack of meta flags follows the nesting of fields.
 */
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"

PPtrRemapTransfer::PPtrRemapTransfer(TransferInstructionFlags flags, bool readBack)
    : TransferBase(flags), m_ReadBack(readBack)
{
    m_MetaFlags.reserve(4);
    m_MetaFlags.push_back(0);
}

void PPtrRemapTransfer::PushMetaFlag(TransferMetaFlags metaFlags)
{
    // Flags accumulate downwards: 0x1 pushed inside 0x800 gives 0x801, and the pop brings back
    // 0x800.
    m_CachedMetaFlags = metaFlags | m_CachedMetaFlags;
    m_MetaFlags.push_back(m_CachedMetaFlags);
}

void PPtrRemapTransfer::PopMetaFlag()
{
    // The bottom entry stays: an unbalanced pop cannot empty the stack.
    if (m_MetaFlags.size() > 1)
        m_MetaFlags.pop_back();
    m_CachedMetaFlags = m_MetaFlags.back();
}

void PPtrRemapTransfer::TransferPPtrInstanceID(std::int32_t& instanceID)
{
    if (!m_GenerateIDFunctor)
        return;
    // The functor runs even without read-back, so a visitor can collect IDs and leave the data as
    // it was.
    int newInstanceID = m_GenerateIDFunctor->GenerateInstanceID(instanceID, m_CachedMetaFlags);
    if (m_ReadBack)
        instanceID = newInstanceID;
}
