#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"

ObjectTestStartup MakeAssetBundleTestStartup()
{
    return ObjectTestStartup{};
}
