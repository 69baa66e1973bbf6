/*
 * Hands out IDs in numbered batches, through the server's owner table or as ranges fed to a
 * client, and finds an id's owner by dividing it by the batch size.
 */
#include "Runtime/Network/NetworkViewIDAllocator.h"

#include "Runtime/Base/Assert.h"

#include <algorithm>

void NetworkViewIDAllocator::Initialize(int batchSize, int minimumAvailableIDs, int serverPlayerID, int ownPlayerID)
{
    // FindOwner divides by the batch size, so zero must not get in.
    RUVOV_ASSERT(batchSize > 0);
    m_BatchSize = batchSize;
    m_MinimumAvailableIDs = minimumAvailableIDs;
    m_ServerPlayerID = serverPlayerID;
    m_OwnPlayerID = ownPlayerID;
    m_BatchOwners.clear();
    m_OwnBatches.clear();
    m_AvailableIDs.clear();
    m_OutstandingBatchRequests = 0;
}

int NetworkViewIDAllocator::AllocateBatch(int playerID)
{
    // The index is the batch number, so entries must keep their place.
    m_BatchOwners.push_back(playerID);
    return int(m_BatchOwners.size() - 1);
}

void NetworkViewIDAllocator::FeedAvailableBatch(int batchNumber)
{
    m_OwnBatches.push_back(batchNumber);
    m_AvailableIDs.emplace_back(unsigned(batchNumber) * unsigned(m_BatchSize), m_BatchSize);
}

int NetworkViewIDAllocator::FindOwner(unsigned id, unsigned type) const
{
    if (type == 1)
        return m_ServerPlayerID;
    // With 50 ids to a batch, id 120 falls in batch 2, which covers 100 to 149.
    const unsigned batch = id / unsigned(m_BatchSize);
    if (m_OwnBatches.empty())
        return batch < m_BatchOwners.size() ? m_BatchOwners[batch] : -1;
    const bool own = std::find(m_OwnBatches.begin(), m_OwnBatches.end(), int(batch)) != m_OwnBatches.end();
    return own ? m_OwnPlayerID : m_ServerPlayerID;
}
