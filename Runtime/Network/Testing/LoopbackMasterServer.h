#pragma once
// Test support: a master server on 127.0.0.1. It keeps one table per game
// type: a row update without row ID adds a row and answers [200][row ID],
// one with an ID replaces that row's cells, a removal drops the row. A query
// answers [78][table] with 13 columns (0-3 bookkeeping, 4-11 the host's
// cells, 12 the host's address as text), or [79] for an unknown table.
// Tests send anything else by hand.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/NetworkKit/DataTable.h"
#include "Runtime/Network/Testing/LoopbackService.h"

class LoopbackMasterServer : public LoopbackService
{
public:
    struct Request
    {
        std::uint8_t id = 0;
        std::string prefix;
        std::string table;
        std::optional<std::uint32_t> rowID;
    };

    LoopbackMasterServer();
    ~LoopbackMasterServer() override;

    std::vector<Request> Requests();
    // The stored rows' cells (the eight host columns).
    std::vector<std::vector<DataCell>> Rows(const std::string& table);
    bool SendTo(const std::vector<std::uint8_t>& bytes, const SystemAddress& to);

private:
    struct StoredRow
    {
        std::uint32_t rowID;
        SystemAddress host;
        std::vector<DataCell> cells;
        std::vector<DataCellType> types;
    };

    void OnPacket(const Packet& packet) override;
    void AnswerQuery(const std::string& table, const SystemAddress& to);

    std::mutex m_Mutex;
    std::vector<Request> m_Requests;
    std::map<std::string, std::vector<StoredRow>> m_Tables;
    std::uint32_t m_NextRowID = 1;
};
