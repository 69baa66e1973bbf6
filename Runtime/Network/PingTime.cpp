/*
 * Measures one IPv4 echo round trip on a worker thread and hands the result back through a
 * reference-counted record. The worker copies the address out, opens a socket, sends a single
 * 64-byte request and waits for the answer, while other threads poll the record for the time and
 * the done flag. The record's mutex is held just for short copies, not across the socket calls, so
 * a poll doesn't wait on the network. The worker gives up one reference however it ends.
 */
#include "Runtime/Network/PingTime.h"

#include "Platform/NetworkKit/KitTime.h"
#include "Runtime/Base/Log.h"

#include <arpa/inet.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace
{
constexpr int kEchoRequestSize = 64;

void ReportSocketError(const char* text) { LogErrorPrintf("%s: %s\n", text, std::strerror(errno)); }

// A datagram ICMP socket where the system allows one, else a raw socket
// (which also sees the IP header and, on loopback, our own request).
int OpenICMPSocket(bool& raw)
{
    raw = false;
    int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0)
    {
        raw = true;
        fd = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    }
    return fd;
}

// Waits for the echo reply; the bytes of the reply, 0 when nothing came,
// -1 on a receive error (the one-second time-out included).
ssize_t ReceiveEchoReply(int fd, bool raw, const sockaddr_in& target)
{
    // Room for the 64-byte reply plus the longest IPv4 header, 15 words of 4 bytes = 60, which a
    // raw socket delivers in front of it.
    unsigned char buffer[kEchoRequestSize + 60];
    for (;;)
    {
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        const ssize_t size = recvfrom(fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (size <= 0 || !raw)
            return size;
        // Raw: skip the IP header, take only echo replies from the target.
        const std::size_t header = std::size_t(buffer[0] & 0x0F) * 4;
        // A first byte of 0x45 gives header = 5 * 4 = 20, so at least 28 bytes must have arrived;
        // this test has to precede the read of buffer[header].
        if (std::size_t(size) < header + 8 || from.sin_addr.s_addr != target.sin_addr.s_addr)
            continue;
        if (buffer[header] == ICMP_ECHOREPLY)
            return size - ssize_t(header);
    }
}
} // namespace

// The count starts at 1 and SendICMPPing releases one, so a creator that goes on polling needs a
// Retain before the thread starts.
PingTime* PingTime::Create(const std::string& address)
{
    PingTime* ping = new PingTime;
    ping->ip = address;
    return ping;
}

void PingTime::Retain()
{
    std::lock_guard<Mutex> lock(mutex);
    ++referenceCount;
}

void PingTime::Release()
{
    // The delete waits until the lock's scope has closed: the mutex is a member, and unlocking it
    // after the delete would touch freed memory.
    bool last = false;
    {
        std::lock_guard<Mutex> lock(mutex);
        last = --referenceCount == 0;
    }
    if (last)
        delete this;
}

std::string PingTime::GetIP()
{
    std::lock_guard<Mutex> lock(mutex);
    return ip;
}

// Both values are copied under one lock, so a caller that sees done set also gets the time stored
// with it.
void PingTime::Get(int& timeMS, bool& isDone)
{
    std::lock_guard<Mutex> lock(mutex);
    timeMS = time;
    isDone = done;
}

unsigned short ICMPChecksum(const unsigned char* bytes, int length)
{
    unsigned long sum = 0;
    int i = 0;
    for (; i + 1 < length; i += 2)
    {
        unsigned short word;
        // Words are summed in the machine's own byte order and the result is copied back the same
        // way, so no swapping is needed.
        std::memcpy(&word, bytes + i, 2);
        sum += word;
    }
    if (i < length)
        sum += bytes[i];
    // One fold can carry again: 0x1FFFF becomes 0x10000, then 0x0001.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<unsigned short>(~sum);
}

void* SendICMPPing(void* record)
{
    PingTime* ping = static_cast<PingTime*>(record);
    {
        std::lock_guard<Mutex> lock(ping->mutex);
        ping->time = -1;
        ping->done = false;
    }
    const std::string ip = ping->GetIP();
    if (ip.empty())
    {
        ErrorString("No IP present in PingTime structure.");
        ping->Release();
        return nullptr;
    }
    bool raw = false;
    const int fd = OpenICMPSocket(raw);
    if (fd < 0)
    {
        ReportSocketError("Ping: Error creating socket");
        ping->Release();
        return nullptr;
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    timeval timeout{1, 0};
    // Without this time-out an unanswered request would block recvfrom, and with it the thread and
    // its reference.
    if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0)
    {
        ReportSocketError("Ping: Error setting socket options");
        close(fd);
        ping->Release();
        return nullptr;
    }
    // Takes numeric IPv4 text; a host name fails here. Connecting sends nothing, but fixes the
    // destination that the later send relies on.
    if (inet_pton(AF_INET, ip.c_str(), &target.sin_addr) != 1 ||
        connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0)
    {
        ReportSocketError("Ping: Error during connect");
        close(fd);
        ping->Release();
        return nullptr;
    }
    unsigned char request[kEchoRequestSize] = {};
    request[0] = ICMP_ECHO;
    // The payload fills bytes 8 to 62; byte 63 and the identifier and sequence fields stay zero.
    std::memset(request + 8, 'X', 55);
    // Computed while the checksum field is still zero, as the sum covers that field too.
    const unsigned short checksum = ICMPChecksum(request, kEchoRequestSize);
    std::memcpy(request + 2, &checksum, 2);

    const std::uint64_t start = GetKitTimeMS();
    int time = -1;
    if (send(fd, request, kEchoRequestSize, 0) < kEchoRequestSize)
        ReportSocketError("Ping: Error sending ICMP packet");
    else
    {
        const ssize_t received = ReceiveEchoReply(fd, raw, target);
        if (received < 0)
            ReportSocketError("Ping: Error receiving ICMP packet response. Possibly a timeout.");
        else if (received == 0)
        {
            LogString("Ping: Nothing to receive");
            close(fd);
            ping->Release();
            return nullptr;
        }
        else
            time = int(GetKitTimeMS() - start);
    }
    if (close(fd) != 0)
        ReportSocketError("Ping: Error closing socket");
    {
        std::lock_guard<Mutex> lock(ping->mutex);
        ping->time = time;
        ping->done = true;
    }
    // This may free the record, so nothing may touch it afterwards.
    ping->Release();
    return nullptr;
}
