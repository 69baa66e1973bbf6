#pragma once
// How a message travels. Priorities 0 and 1 go out at once; 2 and 3 with
// the next service of the peer. Reliable messages arrive once and, with
// RELIABLE_ORDERED or RELIABLE_SEQUENCED, in the order sent on their
// ordering channel (0 to kOrderingChannelCount - 1).
enum PacketPriority
{
    IMMEDIATE_PRIORITY = 0,
    HIGH_PRIORITY = 1,
    MEDIUM_PRIORITY = 2,
    LOW_PRIORITY = 3,
};

enum PacketReliability
{
    UNRELIABLE = 0,
    UNRELIABLE_SEQUENCED = 1,
    RELIABLE = 2,
    RELIABLE_ORDERED = 3,
    RELIABLE_SEQUENCED = 4,
};

constexpr int kOrderingChannelCount = 32;
