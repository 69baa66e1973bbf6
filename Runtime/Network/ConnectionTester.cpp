/*
 * Runs one connection test at a time over a peer of its own. Begin connects to the tester, and
 * repeated Update calls pass arriving packets to HandlePacket, which starts the actual test once
 * connected. The mode in m_Running selects the test and returns to zero when it ends, while
 * m_Status keeps the outcome for later calls.
 */
#include "Runtime/Network/ConnectionTester.h"

#include "Platform/Application/TimeSinceStartup.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Network/NetworkLogging.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"

namespace
{
// Fractions are cut off, so a timeout may come almost a second early: a start at 10.9 counts as
// 10, and 61 seconds have passed at 71.0.
int WholeSecondsNow() { return int(GetTimeSinceStartup()); }
} // namespace

ConnectionTester::ConnectionTester(const SystemAddress& testerAddress)
    : m_Peer(std::make_unique<NetworkPeer>()), m_TesterAddress(testerAddress)
{
    m_Peer->AttachPlugin(&m_NatTypeDetection);
}

ConnectionTester::~ConnectionTester()
{
    // Members are destroyed in reverse order, the plugin before the peer, so the peer must let go
    // of it here.
    m_Peer->DetachPlugin(&m_NatTypeDetection);
    m_Peer->Shutdown(0);
}

bool ConnectionTester::Begin(int mode)
{
    m_Running = mode;
    m_Status = -1;
    m_StartTime = WholeSecondsNow();
    const std::string host = m_TesterAddress.ToString(false);
    return m_Peer->Startup(1, 0, "0.0.0.0") &&
           m_Peer->Connect(host.c_str(), m_TesterAddress.port, "", 0, 0, NetworkManager::kConnectAttempts,
                           NetworkManager::kConnectIntervalMS);
}

int ConnectionTester::StatusForNATType(int natType)
{
    // The order is not a plain offset: codes 1 and 2 give 7 and 8, while 3 and 4 give 5 and 6.
    switch (natType)
    {
    case 0: return 2;
    case 1: return 7;
    case 2: return 8;
    case 3: return 5;
    case 4: return 6;
    default: return -2;
    }
}

void ConnectionTester::FinishTest()
{
    m_Running = 0;
    m_Peer->Shutdown(200, 0, LOW_PRIORITY);
}

void ConnectionTester::Fail()
{
    m_Status = -2;
    FinishTest();
}

int ConnectionTester::Update()
{
    // Checked before any packet is read, so a result that arrives in the same frame as the timeout
    // is not used.
    if (m_Running != 0 && WholeSecondsNow() - m_StartTime >= kTimeoutSeconds)
    {
        LogString("Timeout during connection test");
        m_Running = 0;
        m_Status = -2;
        return m_Status;
    }
    if (!m_Peer->IsActive() || m_Running == 0)
        return m_Status;
    // Handling a packet can finish the test and shut the peer down, so both conditions are tested
    // again before each receive.
    while (m_Running != 0 && m_Peer->IsActive())
    {
        Packet* packet = m_Peer->Receive();
        if (packet == nullptr)
            break;
        HandlePacket(*packet);
        m_Peer->DeallocatePacket(packet);
    }
    return m_Status;
}

void ConnectionTester::HandlePacket(const Packet& packet)
{
    if (packet.data.empty())
        return;
    switch (packet.data[0])
    {
    case ID_ALREADY_CONNECTED:
        NetworkInfo(nullptr, "Already connected to connection tester, attempting to trigger new test.");
        [[fallthrough]];
    case ID_CONNECTION_REQUEST_ACCEPTED:
        StartTest();
        break;
    case ID_CONNECTION_ATTEMPT_FAILED:
        NetworkInfo(nullptr, Format("Failed to connect to connection tester at %s", packet.systemAddress.ToString().c_str()));
        Fail();
        break;
    case ID_NO_FREE_INCOMING_CONNECTIONS:
        NetworkError(nullptr, "The connection tester is not accepting new connections, test finished.");
        Fail();
        break;
    case ID_DISCONNECTION_NOTIFICATION:
        NetworkInfo(nullptr, "Disconnected from connection tester.");
        Fail();
        break;
    case ID_CONNECTION_LOST:
        NetworkError(nullptr, "Lost connection to connection tester.");
        Fail();
        break;
    case ID_CONNECTION_BANNED:
        NetworkInfo(nullptr, "The connection tester has banned this connection.");
        Fail();
        break;
    case kMsgTesterNATResult:
        // The length is checked before the type byte is read; a message without one counts as an
        // unknown type.
        m_Status = packet.length() >= 2 ? StatusForNATType(packet.data[1]) : -2;
        if (m_Status == -2)
            NetworkError(nullptr, "Connection Tester returned invalid NAT type.");
        FinishTest();
        break;
    case kMsgTesterCannotConnect:
        m_Status = 3;
        FinishTest();
        break;
    default:
        // An unknown message does not end the test, which goes on until an answer, a failure or
        // the timeout.
        NetworkInfo(nullptr, Format("Received invalid message type %d from connection tester at %s", packet.data[0],
                                    packet.systemAddress.ToString().c_str()));
        break;
    }
}

void ConnectionTester::StartTest()
{
    if (m_Running == 1)
    {
        NetworkInfo(nullptr, "Starting NAT connection test.");
        m_NatTypeDetection.DetectNATType(m_TesterAddress);
        return;
    }
    const NetworkManager* manager = GetNetworkManagerPtr();
    // Without a manager the request carries port 0.
    const int port = manager != nullptr ? manager->GetOwnPort() : 0;
    BitStream request;
    request.Write(std::uint8_t(kMsgTesterRequest));
    request.Write(std::int32_t(port));
    m_Peer->Send(request, HIGH_PRIORITY, RELIABLE, 0, m_TesterAddress, false);
    NetworkInfo(nullptr, Format("Connection Tester requesting test on external IP and port %d", port));
}
