#pragma once
// A StartApp key is "appID;developerID". Its library runs inside the AdMob
// mediation with both identifiers set from the key; a key without ";" gives
// an empty developer ID.
#include <string>

class AdNetworkClient;

void SetStartAppMediationIdentifiers(AdNetworkClient& client, const std::string& key);
