// The master-server client against the loopback master server over
// 127.0.0.1: registration and the row ID, updates only on change, host-list
// queries (also with malformed rows), redirects and the server's own
// messages.
#include "Runtime/Network/Tests/NetworkTestSupport.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Network/InterfaceAddresses.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/RelayHeader.h"
#include "Runtime/Network/Testing/LoopbackMasterServer.h"

namespace
{
// One interface, up, with 10.0.0.2: what the host registers as its address.
struct OneInterface
{
    // entry points at name and address in the same object, so a copy would still point into the
    // original. The fixture therefore keeps one instance as a member and hands out its address.
    ifaddrs entry{};
    sockaddr_in address{};
    char name[8] = "eth0";
    OneInterface()
    {
        // Fields not set here stay zero from the value initialisation, so ifa_next is null and a
        // walk over the list ends after this one entry.
        address.sin_family = AF_INET;
        inet_pton(AF_INET, "10.0.0.2", &address.sin_addr);
        entry.ifa_name = name;
        entry.ifa_flags = IFF_UP;
        entry.ifa_addr = reinterpret_cast<sockaddr*>(&address);
    }
};

DataCell NumberCell(double value)
{
    DataCell cell;
    cell.SetNumber(value);
    return cell;
}

DataCell TextCell(const std::string& text)
{
    DataCell cell;
    cell.SetText(text);
    return cell;
}

// Gives a block of `length` bytes that starts with the text and is zero behind it. The copy leaves
// out the literal's terminator: sizeof is 9, so 8 characters go in, and with length 16 another 8
// zero bytes follow. A length below 8 would write past the vector.
DataCell AddressCell(std::size_t length)
{
    std::vector<std::uint8_t> bytes(length, 0);
    const char address[] = "10.0.0.7";
    std::copy(address, address + sizeof(address) - 1, bytes.begin());
    DataCell cell;
    cell.SetBytes(bytes.data(), bytes.size());
    return cell;
}

// A host-list row: 4 unread cells, the eight host cells, the extra text.
std::vector<DataCell> HostRow(const std::string& name, int port, std::size_t addressLength = 16)
{
    // Cells 0 to 3 stay default-constructed. The pushes below fill cells 4 to 12 in the order of
    // the type list in HostListReply: the name is cell 5, the address block cell 9, the port cell
    // 10 and the extra text cell 12.
    std::vector<DataCell> cells(4);
    cells.push_back(NumberCell(1));
    // An empty name becomes a cell that was given no value, not a text cell of length zero.
    cells.push_back(name.empty() ? DataCell() : TextCell(name));
    cells.push_back(NumberCell(3.9)); // truncated to 3
    cells.push_back(NumberCell(8));
    cells.push_back(NumberCell(1));
    cells.push_back(AddressCell(addressLength));
    cells.push_back(NumberCell(port));
    cells.push_back(DataCell()); // no comment
    cells.push_back(TextCell("extra"));
    return cells;
}

// Builds the reply as it would come off the wire: the message ID in one byte, then the serialised
// table. `columns` may be at most 13, the size of the type list, and no row may have fewer cells
// than that.
Packet HostListReply(const std::vector<std::vector<DataCell>>& rows, std::size_t columns = 13)
{
    DataTable table;
    const DataCellType types[13] = {DataCellType::kNumber, DataCellType::kNumber, DataCellType::kNumber, DataCellType::kNumber,
                                    DataCellType::kNumber, DataCellType::kText,   DataCellType::kNumber, DataCellType::kNumber,
                                    DataCellType::kNumber, DataCellType::kBytes,  DataCellType::kNumber, DataCellType::kText,
                                    DataCellType::kText};
    for (std::size_t i = 0; i < columns; ++i)
        table.columns.push_back({"c" + std::to_string(i), types[i]});
    for (const std::vector<DataCell>& cells : rows)
    {
        DataRow row;
        // Rows are cut to the column count so that table and rows agree. With 12 columns a HostRow
        // loses its last cell, the extra text, and is otherwise unchanged.
        row.cells.assign(cells.begin(), cells.begin() + std::ptrdiff_t(columns));
        table.rows.push_back(row);
    }
    BitStream stream;
    stream.Write(std::uint8_t(ID_DATABASE_QUERY_REPLY));
    SerializeTable(table, stream);
    Packet packet;
    packet.data.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    return packet;
}

// Puts a master-server client next to the manager of the base fixture and points it at a loopback
// server that lives as long as the test. Each test therefore starts with an empty server, whose
// first row gets ID 1.
struct MasterServerTest : NetworkTest
{
    void SetUp() override
    {
        NetworkTest::SetUp();
        // Freezes the client's clock at 100 seconds. From here it moves when a test advances it,
        // so limits such as 2 or 20 seconds can be hit exactly and without waiting.
        SetManualTimeSinceStartup(100.0);
        masterServer = static_cast<MasterServerInterface*>(
            Object::Produce(MasterServerInterface::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The first function returns 0, as getifaddrs does on success. The second has nothing to
        // release, because the entry belongs to the fixture.
        masterServer->SetInterfaceListSource({[this](ifaddrs** list) { *list = &fake.entry; return 0; }, [](ifaddrs*) {}});
        SetManagerPtrInContext(ManagerContext::kMasterServerInterface, masterServer);
        masterServer->SetMasterServerAddress(master.Address());
    }
    void TearDown() override
    {
        // The context lets go of the pointer before the object is destroyed, so nothing can reach
        // a dead client through it. The base fixture is torn down last, in the reverse order of
        // SetUp.
        SetManagerPtrInContext(ManagerContext::kMasterServerInterface, nullptr);
        DestroySingleObject(masterServer);
        ClearManualTimeSinceStartup();
        NetworkTest::TearDown();
    }
    // Both managers' network steps, as the player loop runs them.
    template<class Done> bool Steps(Done&& done)
    {
        // The condition is tested after both updates of a round, so it sees what that round
        // received. The result is false when the limit of 4000 runs out first, which is why
        // callers assert it.
        return PumpUntil([&] {
            manager->NetworkUpdate();
            masterServer->NetworkUpdate();
            return done();
        }, 4000);
    }
    // Steps for a while, long enough for anything sent to arrive.
    void StepsFor(int milliseconds)
    {
        // Measures real time, because the manual clock stands still while packets travel. Tests
        // use this wait before they check that something was not sent.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        Steps([&] { return std::chrono::steady_clock::now() >= end; });
    }
    std::size_t UpdatesSent() const
    {
        std::size_t count = 0;
        // The registration itself goes out as an update-row request, so the count is already 1
        // after Register. Requests() is not callable on a const object, hence the cast in this
        // const method.
        for (const LoopbackMasterServer::Request& request : const_cast<LoopbackMasterServer&>(master).Requests())
            count += request.id == ID_DATABASE_UPDATE_ROW;
        return count;
    }
    void Register(const char* name = "Arena")
    {
        // The host must run first, since RegisterHost refuses otherwise. The row ID stays -1 until
        // the server's answer arrives, so waiting for it proves the whole round trip. A failed
        // ASSERT leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
        masterServer->RegisterHost("Duel", name, "come in");
        ASSERT_TRUE(Steps([&] { return masterServer->GetRowID() != -1; }));
    }
    // A player joins the host, which changes its row.
    void JoinHost(ScriptedPeer& player)
    {
        // The player goes through the real handshake: connect, wait for the acceptance, then send
        // the client init with the protocol version. The last wait expects a count of exactly 1,
        // so the helper suits a host without other players.
        const SystemAddress host("127.0.0.1", std::uint16_t(manager->GetOwnPort()));
        ASSERT_TRUE(player.peer.Connect("127.0.0.1", host.port, "", 0));
        ASSERT_TRUE(Steps([&] { return player.inbox.Has(ID_CONNECTION_REQUEST_ACCEPTED); }));
        ASSERT_TRUE(player.Send(WireWriter().Byte(kMsgClientInit).Int(kNetworkProtocolVersion).Bytes(), host));
        ASSERT_TRUE(Steps([&] { player.inbox.Drain(); return manager->GetConnectionCount() == 1; }));
    }

    OneInterface fake;
    LoopbackMasterServer master;
    MasterServerInterface* masterServer = nullptr;
};
} // namespace

TEST_F(MasterServerTest, AHostRegistersGetsItsRowIDAndUpdatesOnlyOnChange)
{
    Register();
    // The clock has not moved since Register, so this call falls inside the guard. Its comment
    // "again" must not reach the server, and the row checked below still says "come in".
    masterServer->RegisterHost("Duel", "Arena", "again"); // within 2 seconds: nothing
    EXPECT_EQ(1, masterServer->GetRowID());
    EXPECT_TRUE(masterServer->IsRegistered());
    EXPECT_EQ("OnMasterServerEvent 3", Events().back());
    std::vector<LoopbackMasterServer::Request> requests = master.Requests();
    ASSERT_EQ(1u, requests.size());
    // The length is given because the literal contains zero bytes. Built from the pointer alone,
    // the string would end after the first byte.
    EXPECT_EQ(std::string("\x02\x00\x00", 3), requests[0].prefix);
    EXPECT_EQ("Duel", requests[0].table);
    // A first registration has no row ID to send. The later update carries ID 1, which makes the
    // server change that row instead of adding a second one.
    EXPECT_FALSE(requests[0].rowID.has_value());
    const std::vector<std::vector<DataCell>> rows = master.Rows("Duel");
    ASSERT_EQ(1u, rows.size());
    ASSERT_EQ(8u, rows[0].size());
    EXPECT_EQ("Arena", rows[0][1].text);
    EXPECT_EQ(1.0, rows[0][2].number) << "the host counts as a player";
    EXPECT_EQ(16u, rows[0][5].bytes.size());
    EXPECT_EQ(double(manager->GetOwnPort()), rows[0][6].number);
    EXPECT_EQ("come in", rows[0][7].text);

    // Nothing changed: the due update sends nothing.
    AdvanceManualTimeSinceStartup(11);
    // The clock now stands at 111. The real wait gives an update time to arrive, so a count that
    // is still 1 means that none was sent.
    StepsFor(200);
    EXPECT_EQ(1u, UpdatesSent());

    // A player joins: the next due update carries the row ID.
    ScriptedPeer player;
    JoinHost(player);
    AdvanceManualTimeSinceStartup(11);
    ASSERT_TRUE(Steps([&] { return UpdatesSent() == 2; }));
    requests = master.Requests();
    EXPECT_EQ(std::optional<std::uint32_t>(1), requests.back().rowID);
    // Two players are the host itself plus the one that joined. This is a wait of its own because
    // it looks at the stored row, not at the list of requests.
    ASSERT_TRUE(Steps([&] { return master.Rows("Duel")[0][2].number == 2.0; }));
    EXPECT_EQ(1u, master.Rows("Duel").size());

    masterServer->UnregisterHost();
    // The client forgets its row ID at once, while the row on the server goes away after the
    // request has travelled.
    EXPECT_EQ(-1, masterServer->GetRowID());
    ASSERT_TRUE(Steps([&] { return master.Rows("Duel").empty(); }));
}

TEST_F(MasterServerTest, ARegistrationNeedsAGameTypeANameAndARunningHost)
{
    struct Case
    {
        const char* type;
        const char* name;
        bool running;
        const char* event;
        const char* error;
    };
    // Each case breaks one condition and leaves the other two valid, so the event and the log line
    // can be traced to a single check.
    const Case cases[] = {
        {"", "Arena", true, "OnMasterServerEvent 0", "Empty game type given during host registration, aborting"},
        {"Duel", "", true, "OnMasterServerEvent 1", "Empty game name given during host registration, aborting"},
        {"Duel", "Arena", false, "OnMasterServerEvent 2", "It's not possible to register a host until it is running."},
    };
    for (const Case& c : cases)
    {
        // Stops the host of the case before, so that StartServer begins from a stopped manager and
        // the last case really has no host. Events from this are cleared below, before the call
        // under test.
        manager->Disconnect(0);
        if (c.running)
        {
            ASSERT_TRUE(NetworkManagerTesting::StartServer(*manager, 4));
        }
        Events().clear();
        masterServer->RegisterHost(c.type, c.name, "");
        EXPECT_EQ(std::vector<std::string>{c.event}, Events()) << c.event;
        EXPECT_EQ(1u, log.CountContaining(c.error)) << c.event;
        EXPECT_FALSE(masterServer->IsRegistered());
    }
    StepsFor(200);
    EXPECT_TRUE(master.Requests().empty());
}

TEST_F(MasterServerTest, AQueryListsTheRegisteredHosts)
{
    Register();
    masterServer->QueryHostList("Duel");
    ASSERT_TRUE(Steps([&] { return !masterServer->GetHostList().empty(); }));
    const HostData& host = masterServer->GetHostList()[0];
    EXPECT_EQ("Duel", host.gameType);
    EXPECT_EQ("Arena", host.gameName);
    EXPECT_EQ(1, host.connectedPlayers);
    EXPECT_EQ(std::vector<std::string>{"10.0.0.2"}, host.ipAddresses);
    EXPECT_EQ(manager->GetOwnPort(), host.port);
    EXPECT_EQ("come in", host.comment);
    EXPECT_EQ("OnMasterServerEvent 4", Events().back());

    // No host registered this type, so the server answers with an error and not with a list.
    masterServer->QueryHostList("Chess");
    ASSERT_TRUE(Steps([&] { return log.CountContaining("Unkown game type") == 1; }));
}

TEST_F(MasterServerTest, MalformedRowsAreSkippedAndAnUndecodableReplyEmptiesTheList)
{
    // Four rows go in. The one without a name and the one with port 0 are skipped, each with a log
    // line. "Good" and "Odd" stay, which gives the list size of 2.
    masterServer->ProcessPacket(HostListReply({HostRow("Good", 25000), HostRow("", 25000), HostRow("NoPort", 0), HostRow("Odd", 25000, 40)}));
    ASSERT_EQ(2u, masterServer->GetHostList().size());
    // This reference points into the client's list, so it must not be used after the next
    // ProcessPacket, which empties that list.
    const HostData& good = masterServer->GetHostList()[0];
    EXPECT_EQ("Good", good.gameName);
    EXPECT_EQ(3, good.connectedPlayers) << "truncated toward zero";
    EXPECT_TRUE(good.passwordProtected);
    EXPECT_EQ(std::vector<std::string>{"10.0.0.7"}, good.ipAddresses);
    EXPECT_EQ("", good.comment);
    EXPECT_EQ("extra", good.extraColumnText);
    EXPECT_TRUE(masterServer->GetHostList()[1].ipAddresses.empty()) << "a 40-byte block is kept without addresses";
    EXPECT_EQ(2u, log.CountContaining("Received malformed data in the host list from the master server"));
    EXPECT_EQ(1u, log.CountContaining("Malformed data inside IP information packet. Size was 40"));

    Packet cut = HostListReply({HostRow("Good", 25000)});
    // Half the packet still holds the message ID, so it is taken for a host list, but the table
    // can't be decoded. The old list must go and the event must still come, or a script would wait
    // on stale hosts.
    cut.data.resize(cut.data.size() / 2);
    Events().clear();
    masterServer->ProcessPacket(cut);
    EXPECT_TRUE(masterServer->GetHostList().empty());
    EXPECT_EQ(std::vector<std::string>{"OnMasterServerEvent 4"}, Events());

    masterServer->ProcessPacket(HostListReply({HostRow("Short", 25000)}, 12));
    EXPECT_TRUE(masterServer->GetHostList().empty()) << "a row without the thirteenth column is malformed";
}

TEST_F(MasterServerTest, TheServersTextIsLoggedAndALengthBeyondThePacketIsDropped)
{
    Packet text;
    // The layout is the message ID, a length as int, then that many characters. The 5 matches
    // "hello", while the packet below claims 1000 and holds one.
    text.data = WireWriter().Byte(202).Int(5).Bytes();
    text.data.insert(text.data.end(), {'h', 'e', 'l', 'l', 'o'});
    masterServer->ProcessPacket(text);
    EXPECT_EQ(1u, log.CountContaining("Message from master server: hello"));

    Packet overlong;
    overlong.data = WireWriter().Byte(202).Int(1000).Byte('x').Bytes();
    masterServer->ProcessPacket(overlong);
    EXPECT_EQ(1u, log.CountContaining("Dropped a master server message of 1000 bytes in a shorter packet"));
    Packet shortID;
    // One byte after the message ID is too little for a 32-bit row ID, so the client must stay
    // unregistered.
    shortID.data = {200, 1};
    masterServer->ProcessPacket(shortID);
    EXPECT_EQ(-1, masterServer->GetRowID());
    Packet unknown;
    unknown.data = {99};
    masterServer->ProcessPacket(unknown);
    EXPECT_EQ(1u, log.CountContaining("Unknown message from master server"));
}

TEST_F(MasterServerTest, ARedirectSendsTheNextQueryToTheNewMasterServer)
{
    masterServer->QueryHostList("Duel");
    ASSERT_TRUE(Steps([&] { return log.CountContaining("Unkown game type") == 1; }));
    LoopbackMasterServer next;
    Packet redirect;
    // The packet carries the current master server's address as its sender, as a real redirect
    // would.
    redirect.systemAddress = master.Address();
    redirect.data = WireWriter().Byte(201).Address(next.Address()).Address(SystemAddress("127.0.0.1", 50005)).Bytes();
    masterServer->ProcessPacket(redirect);
    EXPECT_EQ(next.Address(), masterServer->GetMasterServerAddress());
    // No second QueryHostList is made: the client repeats the earlier query for "Duel" by itself
    // once the redirect has given it a new address.
    ASSERT_TRUE(Steps([&] { return !next.Requests().empty(); }));
    EXPECT_EQ(ID_DATABASE_QUERY_REQUEST, next.Requests()[0].id);
    EXPECT_EQ("Duel", next.Requests()[0].table);
    EXPECT_EQ(1u, log.CountContaining("Redirecting master server host list queries to " + next.Address().ToString()));
}

TEST_F(MasterServerTest, NoPeriodicUpdatesWithAOneCharacterNameOrARateOfZero)
{
    struct Case
    {
        const char* name;
        int rate;
    };
    // Each case has one thing that stops the updates: a one-character name with a normal rate,
    // then a normal name with a rate of 0.
    for (const Case& c : {Case{"A", 10}, Case{"Arena", 0}})
    {
        // The server keeps the requests of the earlier case, so the check below compares with this
        // count and not with 1.
        const std::size_t before = UpdatesSent();
        masterServer->SetUpdateRate(c.rate);
        Register(c.name);
        ScriptedPeer player;
        // The joining player changes the row. In the first test the same change led to an update,
        // so its absence here comes from the name or the rate.
        JoinHost(player);
        AdvanceManualTimeSinceStartup(30);
        StepsFor(200);
        EXPECT_EQ(before + 1, UpdatesSent()) << c.name << " " << c.rate << ": only the registration";
        manager->Disconnect(0);
        EXPECT_EQ(-1, masterServer->GetRowID()) << "the manager's disconnect unregisters the host";
        EXPECT_FALSE(masterServer->IsRegistered());
        AdvanceManualTimeSinceStartup(30); // past the guard against registering twice within 2 seconds
    }
}

TEST_F(MasterServerTest, AnIdleQueryPeerClosesMoreThan20SecondsAfterTheLastQuery)
{
    const auto connections = [&] {
        // SeenIDs returns its list by value here, so it is held in a local: begin and end must
        // come from the same vector.
        const std::vector<std::uint8_t> seen = master.SeenIDs();
        return std::count(seen.begin(), seen.end(), std::uint8_t(ID_NEW_INCOMING_CONNECTION));
    };
    masterServer->QueryHostList("Duel");
    ASSERT_TRUE(Steps([&] { return log.CountContaining("Unkown game type") == 1; }));
    // The clock goes from 100 to 120, exactly the limit. The steps after it give the peer the
    // chance to close if it treated 20 as too long.
    AdvanceManualTimeSinceStartup(20);
    StepsFor(100);
    masterServer->QueryHostList("Duel");
    ASSERT_TRUE(Steps([&] { return log.CountContaining("Unkown game type") == 2; }));
    EXPECT_EQ(1, connections()) << "20 seconds are not more than 20";

    // The time counts from the second query at 120, so at 141 the peer has been idle for 21
    // seconds and must send its disconnect notice.
    AdvanceManualTimeSinceStartup(21);
    const auto closed = [&] {
        const std::vector<std::uint8_t> seen = master.SeenIDs();
        return std::count(seen.begin(), seen.end(), std::uint8_t(ID_DISCONNECTION_NOTIFICATION)) == 1;
    };
    ASSERT_TRUE(Steps(closed));
    masterServer->QueryHostList("Duel");
    ASSERT_TRUE(Steps([&] { return log.CountContaining("Unkown game type") == 3; }));
    EXPECT_EQ(2, connections()) << "a new query connects again";
}
