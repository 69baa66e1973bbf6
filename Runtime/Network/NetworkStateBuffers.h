#pragma once
// The network manager's scratch for sending and unpacking view states, kept
// from send to send so that a still view costs no allocation. Main thread.
#include <cstdint>
#include <vector>

#include "Platform/NetworkKit/BitStream.h"

struct NetworkPlayerRecord;

struct NetworkStateBuffers
{
    std::vector<const NetworkPlayerRecord*> updates;
    std::vector<const NetworkPlayerRecord*> initials;
    BitStream message;
    std::vector<std::uint8_t> newState;
    std::vector<std::uint8_t> receivedState;
};
