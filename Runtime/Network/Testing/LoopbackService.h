#pragma once
// Test support: a kit peer on 127.0.0.1 served on its own thread, the base
// of the loopback facilitator, proxy and connection tester. Subclasses
// answer each delivered packet; their destructors call Stop first.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/NetworkKit/NetworkPeer.h"

class LoopbackService
{
public:
    LoopbackService(const LoopbackService&) = delete;
    LoopbackService& operator=(const LoopbackService&) = delete;
    virtual ~LoopbackService() = default;

    SystemAddress Address() const { return m_Address; }
    PeerGUID GUID() const { return m_GUID; }
    // The IDs of the packets served so far.
    std::vector<std::uint8_t> SeenIDs();

protected:
    explicit LoopbackService(unsigned connections = 8);
    void Start();
    void Stop();
    virtual void OnPacket(const Packet& packet) = 0;
    NetworkPeer& Peer() { return m_Peer; }

private:
    NetworkPeer m_Peer;
    SystemAddress m_Address;
    PeerGUID m_GUID;
    std::atomic<bool> m_Quit{false};
    std::thread m_Thread;
    std::mutex m_SeenMutex;
    std::vector<std::uint8_t> m_Seen;
};
