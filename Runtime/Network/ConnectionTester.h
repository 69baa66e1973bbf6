#pragma once
// Tells what kind of address translation stands in front of this device,
// with the help of a tester service: in NAT-type mode (running 1) through
// the tester's type detection, in port mode (any other positive value) by
// asking the tester to connect back to this device's server port.
// Status: -2 failed, -1 not determined, 2 reachable (or no translation),
// 3 the tester could not reach us, 5-8 the NAT types.
#include <memory>

#include "Platform/NetworkKit/NatTypeDetectionClient.h"
#include "Platform/NetworkKit/NetworkPeer.h"

class ConnectionTester
{
public:
    static constexpr int kTimeoutSeconds = 61;

    explicit ConnectionTester(const SystemAddress& testerAddress);
    ~ConnectionTester();

    // Starts a test in the given mode: the tester's own peer connects to
    // the tester. False when the peer cannot start or connect.
    bool Begin(int mode);
    // One frame of the test; the status.
    int Update();
    void StartTest();

    int GetStatus() const { return m_Status; }
    void SetStatus(int status) { m_Status = status; }
    int GetRunning() const { return m_Running; }
    // Ends the test: not running, the peer shut down.
    void FinishTest();
    const SystemAddress& GetTesterAddress() const { return m_TesterAddress; }

    // The status for the tester's NAT type code; -2 for an unknown code.
    static int StatusForNATType(int natType);

private:
    void Fail();
    void HandlePacket(const Packet& packet);

    int m_Status = -1;
    int m_Running = 0;
    std::unique_ptr<NetworkPeer> m_Peer;
    NatTypeDetectionClient m_NatTypeDetection;
    SystemAddress m_TesterAddress;
    int m_StartTime = 0;
};
