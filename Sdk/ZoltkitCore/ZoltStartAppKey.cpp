/*
 * Splits the key at its first semicolon: "12;34;5" sets appID "12" and devID "34;5".
 */
#include "Sdk/ZoltkitCore/ZoltStartAppKey.h"

#include "Sdk/Vendors/AdNetworkClient.h"

void SetStartAppMediationIdentifiers(AdNetworkClient& client, const std::string& key)
{
    const size_t split = key.find(';');
    client.Set("mediation", "admob");
    // Without a semicolon the whole key is taken.
    client.Set("appID", key.substr(0, split));
    client.Set("devID", split == std::string::npos ? std::string() : key.substr(split + 1));
}
