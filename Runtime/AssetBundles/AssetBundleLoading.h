#pragma once
// Building the asset bundle of a finished download: validity of the file
// names, registration of the files with the persistent manager, and the
// compatibility checks against the loaded scripts and engine classes.
#include <string>
#include <memory>
#include <vector>

class AssetBundle;
class WebStream;

// The download object as bundle extraction sees it.
class AssetBundleDownload
{
public:
    virtual ~AssetBundleDownload() = default;
    virtual const std::string& GetURL() const = 0;
    virtual bool IsDone() const = 0;
    // Waits for the web stream's worker, when there is a stream.
    virtual void WaitForWebStream() = 0;
    // 1 a platform download; 2 a wrapper that answers for itself.
    virtual int GetKind() const = 0;
    virtual WebStream* GetWebStream() const = 0;
    // Null when there is no error.
    virtual const char* GetError() { return nullptr; }
    // Kind 2: the wrapper's own answer (the loaders').
    virtual AssetBundle* ExtractWrappedAssetBundle() { return nullptr; }
};

// The bundle of a finished download, or null.
AssetBundle* ExtractAssetBundle(AssetBundleDownload& download);
// The bundle of a finished web stream (one per stream), or null.
AssetBundle* LoadAssetBundleFromStream(WebStream* stream, const std::string& bundleName, bool check);
// The bundle object of the file at path (found in it, or made empty). The
// bundle name goes into the check's messages; empty means the path.
AssetBundle* CreateAssetBundleObject(const std::string& path, std::unique_ptr<std::vector<std::string>> fileNames,
                                     WebStream* stream, bool check, const std::string& bundleName = {});
// False with the error text when the bundle does not fit this run-time; the
// hash differences found on the way are logged as warnings.
bool CheckCompatibility(AssetBundle& bundle, const std::string& bundleName, std::string& error);
