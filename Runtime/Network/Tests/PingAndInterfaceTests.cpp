/*
 * Tests the ICMP checksum, pings run through the network manager and the listing of local IPv4
 * addresses. The ping tests queue a PingTime on the manager, run frames until the manager's ping
 * thread has stopped, and only then release the object. The address test first walks a hand-linked
 * ifaddrs chain, so that the filter and the limit of ten can be checked exactly.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Network/InterfaceAddresses.h"
#include "Runtime/Network/PingTime.h"
#include "Runtime/Network/Tests/NetworkTestSupport.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <deque>

namespace
{
bool CanOpenICMPSocket()
{
    // Some systems let ordinary users open a datagram ICMP socket while a raw one needs
    // privileges, so either kind will do.
    for (int type : {SOCK_DGRAM, SOCK_RAW})
    {
        const int fd = socket(AF_INET, type, IPPROTO_ICMP);
        if (fd >= 0)
        {
            close(fd);
            return true;
        }
    }
    return false;
}

// A hand-made interface list: its entries and their addresses.
struct FakeInterfaces
{
    // Deques, because growing one at the end leaves its elements in place: the entries hold raw
    // pointers to the names, the addresses and each other, which a reallocating vector would
    // break.
    std::deque<ifaddrs> entries;
    std::deque<sockaddr_in> addresses;
    std::deque<sockaddr_in6> addresses6;
    std::deque<std::string> names;

    void Add(const char* name, const char* address, bool up)
    {
        names.push_back(name);
        sockaddr_in& in = addresses.emplace_back();
        in.sin_family = AF_INET;
        inet_pton(AF_INET, address, &in.sin_addr);
        Link(reinterpret_cast<sockaddr*>(&in), up);
    }
    void AddIPv6(const char* name)
    {
        names.push_back(name);
        sockaddr_in6& in = addresses6.emplace_back();
        in.sin6_family = AF_INET6;
        Link(reinterpret_cast<sockaddr*>(&in), true);
    }
    void Link(sockaddr* address, bool up)
    {
        ifaddrs& entry = entries.emplace_back();
        entry = ifaddrs{};
        // Takes the name pushed last, so a caller must push it before linking.
        entry.ifa_name = names.back().data();
        entry.ifa_flags = up ? IFF_UP : 0;
        entry.ifa_addr = address;
        if (entries.size() > 1)
            entries[entries.size() - 2].ifa_next = &entry;
    }
};
} // namespace

TEST(ICMPChecksum, IsTheInternetChecksum)
{
    // The RFC 1071 example: words 0001 f203 f4f5 f6f7 sum to ddf2.
    const unsigned char bytes[] = {0x00, 0x01, 0xf2, 0x03, 0xf4, 0xf5, 0xf6, 0xf7};
    const unsigned short checksum = ICMPChecksum(bytes, sizeof(bytes));
    unsigned char stored[2];
    std::memcpy(stored, &checksum, 2);
    // 0001 + f203 + f4f5 + f6f7 = 2ddf0; the carry folds in to give ddf2, whose complement is
    // 220d. The bytes are compared as they lie in memory, high byte first.
    EXPECT_EQ(0x22, stored[0]);
    EXPECT_EQ(0x0d, stored[1]);
    // A message with its checksum in place sums to zero; an odd byte counts as is.
    unsigned char message[5] = {0x08, 0x00, 0, 0, 0x58};
    // The checksum field, bytes 2 and 3, must be zero while the sum is taken.
    const unsigned short own = ICMPChecksum(message, 5);
    std::memcpy(message + 2, &own, 2);
    EXPECT_EQ(0, ICMPChecksum(message, 5));
}

TEST_F(NetworkTest, APingToLoopbackMeasuresATime)
{
    if (!CanOpenICMPSocket())
        GTEST_SKIP() << "no ICMP socket on this machine";
    PingTime* ping = PingTime::Create("127.0.0.1");
    NetworkManagerTesting::QueuePing(*manager, *ping);
    int time = -1;
    bool done = false;
    EXPECT_TRUE(FramesUntil([&] { ping->Get(time, done); return done; }, 3000));
    EXPECT_GE(time, 0);
    EXPECT_TRUE(FramesUntil([&] { return !NetworkManagerTesting::PingThreadRunning(*manager); }));
    ping->Release();
}

TEST_F(NetworkTest, APingWithoutAnAddressIsRefused)
{
    PingTime* ping = PingTime::Create("");
    NetworkManagerTesting::QueuePing(*manager, *ping);
    Frame();
    EXPECT_TRUE(FramesUntil([&] { return !NetworkManagerTesting::PingThreadRunning(*manager); }));
    // Both start at values the checks below would reject, so passing proves that Get writes them.
    int time = 0;
    bool done = true;
    ping->Get(time, done);
    EXPECT_EQ(-1, time);
    EXPECT_FALSE(done);
    EXPECT_EQ(1u, log.CountContaining("No IP present in PingTime structure."));
    ping->Release();
}

TEST(GetIPs, ListsAtMostTenUpIPv4AddressesWithoutLoopback)
{
    FakeInterfaces interfaces;
    interfaces.Add("lo", "127.0.0.1", true);
    interfaces.Add("down0", "10.9.9.9", false);
    interfaces.AddIPv6("six0");
    // With the three entries before them these make fifteen; eth0 to eth9 fill the ten places and
    // the last two are left out.
    for (int i = 0; i < 12; ++i)
        interfaces.Add(("eth" + std::to_string(i)).c_str(), ("10.0.0." + std::to_string(i + 1)).c_str(), true);
    const InterfaceListSource fake{[&](ifaddrs** list) { *list = &interfaces.entries.front(); return 0; },
                                   [](ifaddrs*) {}};
    char found[kMaxInterfaceAddresses][kInterfaceAddressLength] = {};
    EXPECT_EQ(10, GetIPs(fake, found));
    EXPECT_STREQ("10.0.0.1", found[0]);
    EXPECT_STREQ("10.0.0.10", found[9]);

    const InterfaceListSource failing{[](ifaddrs**) { return -1; }, [](ifaddrs*) {}};
    {
        LogCapture capture;
        EXPECT_EQ(0, GetIPs(failing, found));
        // Through the engine's log, so a --log file sees it, on standard error.
        ASSERT_EQ(capture.Count(), 1u);
        EXPECT_EQ(capture.Prints()[0].kind, kConsoleKindStandardError);
        EXPECT_EQ(capture.Prints()[0].text, "Error getting interface addresses\n");
    }
    char real[kMaxInterfaceAddresses][kInterfaceAddressLength] = {};
    // The machine's addresses are unknown, so only the absence of loopback is checked, and a count
    // of zero passes.
    const int count = GetIPs({}, real);
    for (int i = 0; i < count; ++i)
        EXPECT_STRNE("127.0.0.1", real[i]);
}
