/*
 * Holds the one installed services pointer, without owning it; null until set.
 */
#include "Runtime/AssetBundles/AssetBundleServices.h"

static AssetBundleServices* s_Services = nullptr;

void SetAssetBundleServices(AssetBundleServices* services)
{
    s_Services = services;
}

AssetBundleServices* GetAssetBundleServices()
{
    return s_Services;
}
