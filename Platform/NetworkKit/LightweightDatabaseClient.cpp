/*
 * Encodes each database request into a fresh stream and hands it to the attached peer, reliably
 * and in order on channel 0, so requests to one server arrive in the order they were made.
 */
#include "Platform/NetworkKit/LightweightDatabaseClient.h"

#include "Platform/NetworkKit/BitStream.h"
#include "Platform/NetworkKit/NetworkPeer.h"

bool LightweightDatabaseClient::QueryTable(const TableQuery& query, const SystemAddress& target, bool broadcast)
{
    BitStream request;
    query.Write(request);
    return SendRequest(request, target, broadcast);
}

bool LightweightDatabaseClient::UpdateRow(const RowUpdate& update, const SystemAddress& target, bool broadcast)
{
    BitStream request;
    update.Write(request);
    return SendRequest(request, target, broadcast);
}

bool LightweightDatabaseClient::RemoveRow(const RowRemoval& removal, const SystemAddress& target, bool broadcast)
{
    BitStream request;
    removal.Write(request);
    return SendRequest(request, target, broadcast);
}

bool LightweightDatabaseClient::SendRequest(const BitStream& request, const SystemAddress& target, bool broadcast)
{
    // With broadcast set, the peer skips the target and returns true even if nobody was reached.
    return m_Peer != nullptr && m_Peer->Send(request, HIGH_PRIORITY, RELIABLE_ORDERED, 0, target, broadcast);
}
