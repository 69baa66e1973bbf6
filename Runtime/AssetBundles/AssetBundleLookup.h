#pragma once
// Name lookups in a bundle's container, behind the script API's loads.
#include "Runtime/AssetBundles/AssetBundle.h"

#include <string>
#include <utility>

// The requested script type of a load: whether an object is of that type,
// and the component of that type on a game object. The script layer
// implements it over its class metadata.
class AssetTypeQuery
{
public:
    virtual ~AssetTypeQuery() = default;
    virtual bool IsOfType(Object& object) const = 0;
    virtual Object* FindComponentOfType(Object& gameObject) const = 0;
};

// Container entries whose key is the name in lower case (A-Z folded only).
std::pair<AssetBundle::AssetMap::const_iterator, AssetBundle::AssetMap::const_iterator> GetContainerRange(
    const AssetBundle& bundle, const std::string& name);
// The first entry of the name, in insertion order, whose object is of the
// type, or carries a component of it; its preload range is loaded first.
Object* LoadAsset(AssetBundle& bundle, const std::string& name, const AssetTypeQuery& type);
Object* GetMainAsset(AssetBundle& bundle);
// Loads every object of the asset's preload range.
void PreloadAssetRange(AssetBundle& bundle, const AssetInfo& info);
