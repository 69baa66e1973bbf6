/*
 * Builds the error of a failed load, with the network's name as its domain except in one
 * Millennial case.
 */
#include "Sdk/Vendors/MediationCustomEvent.h"

AdNetworkError AdNetworkLoadError(const std::string& network, int code)
{
    // Both must match: the same code from another network gets the general error.
    if (network == "millennial" && code == kMillennialAdAlreadyCachedCode)
        return {kMillennialAdAlreadyCachedDomain, code, "An ad is already cached for this placement"};
    return {network, code, network + " load failed with code " + std::to_string(code)};
}
