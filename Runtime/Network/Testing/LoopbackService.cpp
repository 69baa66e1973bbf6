/*
 * Runs a receive loop on one thread between Start and Stop, noting each packet's first byte and
 * handing the packet to the subclass.
 */
#include "Runtime/Network/Testing/LoopbackService.h"

#include <chrono>

LoopbackService::LoopbackService(unsigned connections)
{
    m_Peer.Startup(connections, 0, "127.0.0.1");
    m_Peer.SetMaximumIncomingConnections(connections);
    m_Address = m_Peer.GetInternalID();
    m_GUID = m_Peer.GetMyGUID();
}

// Called from subclass constructors, since the loop calls OnPacket, which is pure virtual here.
void LoopbackService::Start()
{
    m_Thread = std::thread([this] {
        while (!m_Quit)
        {
            while (Packet* packet = m_Peer.Receive())
            {
                if (!packet->data.empty())
                {
                    std::lock_guard<std::mutex> lock(m_SeenMutex);
                    m_Seen.push_back(packet->data[0]);
                }
                OnPacket(*packet);
                m_Peer.DeallocatePacket(packet);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

void LoopbackService::Stop()
{
    // Nothing to do if the thread never started or was already joined.
    if (!m_Thread.joinable())
        return;
    m_Quit = true;
    // Joined before Shutdown, so the loop never receives on a closed peer.
    m_Thread.join();
    m_Peer.Shutdown(0);
}

std::vector<std::uint8_t> LoopbackService::SeenIDs()
{
    std::lock_guard<std::mutex> lock(m_SeenMutex);
    return m_Seen;
}
