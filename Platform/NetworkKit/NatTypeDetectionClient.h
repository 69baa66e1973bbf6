#pragma once
// Asks a connection tester what kind of address translation stands in front
// of this device; the tester answers with ID_NAT_TYPE_DETECTION_RESULT
// [108][type byte] on the same connection.
#include "Platform/NetworkKit/NetworkPeerPlugin.h"

class NatTypeDetectionClient : public NetworkPeerPlugin
{
public:
    // False when the peer is not connected to the tester.
    bool DetectNATType(const SystemAddress& tester);
};
