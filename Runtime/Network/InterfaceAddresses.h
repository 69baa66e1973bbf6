#pragma once
// The device's IPv4 interface addresses for the master-server registration:
// up to 10 entries of 16 characters, loopback ("127.0.0.1") left out.
#include <functional>

struct ifaddrs;

constexpr int kMaxInterfaceAddresses = 10;
constexpr int kInterfaceAddressLength = 16;

// Where GetIPs reads the interface list: the system's while empty (the
// default). A test hands in its own list, freed by the matching release
// function.
struct InterfaceListSource
{
    std::function<int(ifaddrs**)> get;
    std::function<void(ifaddrs*)> release;
};

// Fills `buffer` from the source's list; the number of addresses found.
int GetIPs(const InterfaceListSource& source, char buffer[kMaxInterfaceAddresses][kInterfaceAddressLength]);
