/*
 * Forwards waiting to the inner download, where there is one, and leaves extraction to
 * ExtractCachedAssetBundle.
 */
#include "Runtime/Loading/AssetBundleDownloadWrapper.h"

#include "Runtime/Loading/LevelLoading.h"

void AssetBundleDownloadWrapper::WaitForWebStream()
{
    if (m_Inner != nullptr)
        m_Inner->WaitForWebStream();
}

AssetBundle* AssetBundleDownloadWrapper::ExtractWrappedAssetBundle()
{
    return ExtractCachedAssetBundle(*this);
}
