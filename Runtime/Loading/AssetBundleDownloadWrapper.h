#pragma once
// A download of kind 2, serving a bundle from the disk cache: it wraps either
// the download that reads the cached files or a record of a bundle already
// loaded from them. The inner download must outlive the wrapper. Main thread.
#include "Runtime/AssetBundles/AssetBundleLoading.h"

#include <string>
#include <utility>

// The bundle a cached download stands for, by instance ID; the bundle loads
// on demand when it is handed out.
struct CachedAssetBundleRecord
{
    int bundleInstanceID = 0;
};

class AssetBundleDownloadWrapper final : public AssetBundleDownload
{
public:
    explicit AssetBundleDownloadWrapper(AssetBundleDownload& inner) : m_Inner(&inner) {}
    AssetBundleDownloadWrapper(std::string url, CachedAssetBundleRecord record)
        : m_URL(std::move(url)), m_Record(record), m_HasRecord(true)
    {
    }

    const std::string& GetURL() const override { return m_Inner != nullptr ? m_Inner->GetURL() : m_URL; }
    // A record is done at once; an inner download answers for itself.
    bool IsDone() const override { return m_Inner == nullptr || m_Inner->IsDone(); }
    void WaitForWebStream() override;
    int GetKind() const override { return 2; }
    WebStream* GetWebStream() const override { return m_Inner != nullptr ? m_Inner->GetWebStream() : nullptr; }
    const char* GetError() override { return m_Inner != nullptr ? m_Inner->GetError() : nullptr; }
    AssetBundle* ExtractWrappedAssetBundle() override;

    AssetBundleDownload* GetInnerDownload() const { return m_Inner; }
    const CachedAssetBundleRecord* GetCachedBundleRecord() const { return m_HasRecord ? &m_Record : nullptr; }
    bool HasHandedOutBundle() const { return m_HandedOutBundle; }
    void MarkBundleHandedOut() { m_HandedOutBundle = true; }

private:
    AssetBundleDownload* m_Inner = nullptr;
    std::string m_URL;
    CachedAssetBundleRecord m_Record;
    bool m_HasRecord = false;
    bool m_HandedOutBundle = false;
};
