#pragma once
// The client of a lightweight-database server, attached to the peer it
// sends through. Its replies arrive as ordinary packets: ID_DATABASE_QUERY_REPLY
// with a table (DeserializeTable), ID_DATABASE_UNKNOWN_TABLE or
// ID_DATABASE_INCORRECT_PASSWORD.
#include "Platform/NetworkKit/DatabaseRequests.h"
#include "Platform/NetworkKit/NetworkPeerPlugin.h"

class LightweightDatabaseClient : public NetworkPeerPlugin
{
public:
    // Each is false when the client is not attached or the send fails.
    bool QueryTable(const TableQuery& query, const SystemAddress& target, bool broadcast);
    bool UpdateRow(const RowUpdate& update, const SystemAddress& target, bool broadcast);
    bool RemoveRow(const RowRemoval& removal, const SystemAddress& target, bool broadcast);

private:
    bool SendRequest(const BitStream& request, const SystemAddress& target, bool broadcast);
};
