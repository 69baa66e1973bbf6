#pragma once
// What a receiver of a state or a call learns about it.
#include "Runtime/Network/NetworkViewID.h"

struct NetworkMessageInfo
{
    double timestamp = -1.0; // seconds; -1 without a time stamp
    int sender = -1;         // player ID
    NetworkViewID viewID;
};
