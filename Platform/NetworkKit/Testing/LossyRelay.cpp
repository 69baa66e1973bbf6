/*
 * Passes UDP datagrams between several senders and one target, losing, doubling or delaying some
 * by chance. The constructor opens the front socket before it starts the thread, so the port is
 * known as soon as the object exists. From then on Run alone uses the sockets, the generator and
 * the one slot for a held datagram, which both directions share. Other threads see only the atomic
 * counters and the quit flag.
 */
#include "Platform/NetworkKit/Testing/LossyRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

namespace
{
// The port is left 0 in the bind, so the system picks a free one, and getsockname is what reveals
// it.
int OpenLoopbackSocket(std::uint16_t& port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        throw std::runtime_error("relay socket");
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

sockaddr_in ToSocketAddress(const SystemAddress& address)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = address.binaryAddress;
    result.sin_port = htons(address.port);
    return result;
}

// Carries its own socket and destination, so a held datagram can still leave on its own side after
// traffic the other way.
struct Datagram
{
    int fd;
    sockaddr_in to;
    std::vector<std::uint8_t> bytes;
};

void SendDatagram(const Datagram& datagram)
{
    sendto(datagram.fd, datagram.bytes.data(), datagram.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&datagram.to),
           sizeof(datagram.to));
}
} // namespace

LossyRelay::LossyRelay(const SystemAddress& target, std::uint32_t seed, LossyRelayOdds odds)
    : m_Target(target), m_Odds(odds), m_Seed(seed)
{
    m_Front = OpenLoopbackSocket(m_Port);
    m_Thread = std::thread([this] { Run(); });
}

LossyRelay::~LossyRelay()
{
    // Run tests the flag after a poll of at most 2 ms, so the join is short; the front socket must
    // outlive the thread that polls it.
    m_Quit = true;
    m_Thread.join();
    close(m_Front);
}

void LossyRelay::Run()
{
    std::mt19937 random(m_Seed);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::map<SystemAddress, int> backs; // one socket towards the target per sender
    std::map<int, sockaddr_in> senders;
    std::optional<Datagram> held;
    std::vector<std::uint8_t> buffer(65536);
    while (!m_Quit)
    {
        // Rebuilt in each round because a new sender adds a socket to backs.
        std::vector<pollfd> fds{{m_Front, POLLIN, 0}};
        for (const auto& [address, fd] : backs)
            fds.push_back({fd, POLLIN, 0});
        // A quiet spell of 2 ms releases the held datagram, which would otherwise wait for a
        // successor that may not come.
        if (poll(fds.data(), fds.size(), 2) <= 0)
        {
            if (held)
                SendDatagram(*held), held.reset();
            continue;
        }
        for (const pollfd& ready : fds)
        {
            if ((ready.revents & POLLIN) == 0)
                continue;
            sockaddr_in from{};
            socklen_t length = sizeof(from);
            const ssize_t size = recvfrom(ready.fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (size <= 0)
                continue;
            Datagram datagram;
            if (ready.fd == m_Front)
            {
                const SystemAddress sender(from.sin_addr.s_addr, ntohs(from.sin_port));
                if (!backs.count(sender))
                {
                    std::uint16_t unused = 0;
                    backs[sender] = OpenLoopbackSocket(unused);
                    senders[backs[sender]] = from;
                }
                datagram = Datagram{backs[sender], ToSocketAddress(m_Target), {}};
            }
            else
                datagram = Datagram{m_Front, senders[ready.fd], {}};
            datagram.bytes.assign(buffer.begin(), buffer.begin() + size);
            ++m_Forwarded;
            const double roll = chance(random);
            // One roll picks between dropping and doubling: with odds 0.2 and 0.1, 0.15 drops,
            // 0.25 sends an extra copy and 0.5 does neither.
            if (roll < m_Odds.drop)
            {
                ++m_Dropped;
                continue;
            }
            if (roll < m_Odds.drop + m_Odds.duplicate)
                SendDatagram(datagram);
            if (!held && chance(random) < m_Odds.reorder)
            {
                held = std::move(datagram); // goes out after the next one
                continue;
            }
            SendDatagram(datagram);
            if (held)
                SendDatagram(*held), held.reset();
        }
    }
    for (const auto& [address, fd] : backs)
        close(fd);
}
