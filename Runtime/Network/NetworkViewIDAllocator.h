#pragma once
// Allocated view IDs come in numbered batches: batch n covers the ids
// n x batch size to n x batch size + batch size - 1. The server records the
// owner of every batch it hands out; a client keeps the batches it received
// and the ranges still free in them.
#include <utility>
#include <vector>

class NetworkViewIDAllocator
{
public:
    void Initialize(int batchSize, int minimumAvailableIDs, int serverPlayerID, int ownPlayerID);

    // Server: gives the next batch to the player; its number.
    int AllocateBatch(int playerID);
    // Client: a batch the server sent.
    void FeedAvailableBatch(int batchNumber);
    // The player ID owning the id: scene IDs are the server's; a server
    // answers from its owner table (-1 for a batch never handed out), a
    // client with itself for its own batches and the server otherwise.
    int FindOwner(unsigned id, unsigned type) const;

    int GetBatchSize() const { return m_BatchSize; }
    int GetMinimumAvailableIDs() const { return m_MinimumAvailableIDs; }
    int GetOutstandingBatchRequests() const { return m_OutstandingBatchRequests; }
    void SetOutstandingBatchRequests(int count) { m_OutstandingBatchRequests = count; }
    const std::vector<int>& GetOwnBatches() const { return m_OwnBatches; }
    const std::vector<std::pair<unsigned, int>>& GetAvailableIDs() const { return m_AvailableIDs; }

private:
    std::vector<int> m_BatchOwners;
    std::vector<int> m_OwnBatches;
    std::vector<std::pair<unsigned, int>> m_AvailableIDs; // (first id, count)
    int m_BatchSize = 50;
    int m_MinimumAvailableIDs = 100;
    int m_OutstandingBatchRequests = 0;
    int m_OwnPlayerID = -1;
    int m_ServerPlayerID = 0;
};
