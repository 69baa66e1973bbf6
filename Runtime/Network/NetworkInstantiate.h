#pragma once
// The walks over a network-instantiated hierarchy, depth first in
// component and child order.
#include "Runtime/Network/NetworkViewID.h"

class Transform;

// Counting (`assign` false) adds each network view to `remaining`.
// Assigning gives each view the ID at the cursor while `remaining` lasts;
// a view found with none left sets `remaining` to -1 and ends the walk.
void AssignViewIDs(Transform& transform, const NetworkViewID*& cursor, int& remaining, bool assign);
// Runs OnNetworkInstantiate on every script that has it; its message info
// carries the call's time stamp (seconds), the sender and no view ID.
void SendOnNetworkInstantiate(Transform& transform, double timestamp, int senderID);
