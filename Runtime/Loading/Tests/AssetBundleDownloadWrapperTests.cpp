#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Base/File.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Loading/AssetBundleDownloadWrapper.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Loading/Testing/LoadingTestClasses.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <gtest/gtest.h>

namespace
{
const std::string kCachedBundleURL = "http://cache.invalid/levels/hero.bundle";

// An inner download that answers with a bundle of its own once done.
class InnerCachedDownload final : public AssetBundleDownload
{
public:
    const std::string& GetURL() const override { return kCachedBundleURL; }
    bool IsDone() const override { return done; }
    void WaitForWebStream() override { ++waits; }
    int GetKind() const override { return 2; }
    WebStream* GetWebStream() const override { return nullptr; }
    const char* GetError() override { return error; }
    AssetBundle* ExtractWrappedAssetBundle() override { return bundle; }

    bool done = true;
    int waits = 0;
    const char* error = nullptr;
    AssetBundle* bundle = nullptr;
};

// A serialized file in a fresh base folder holding one bundle object, not
// loaded yet, as a cached bundle's file is once its bundle was unloaded.
class CachedBundleExtraction : public testing::Test
{
protected:
    void SetUp() override
    {
        SetBaseDirectory(m_Folder.Path());
        InitPathNamePersistentManager();
        auto* bundle = MakeTestObject<AssetBundle>();
        SerializedFileWriter writer;
        SerializedFileWriterObject entry;
        entry.localIdentifier = 1;
        entry.classID = AssetBundle::kClassID;
        entry.bytes = writer.SerializeObject(*bundle, kTransferSerializedFile);
        writer.AddObjectBytes(entry);
        ASSERT_TRUE(writer.WriteToFile(m_Folder / "CAB-hero"));
        DestroySingleObject(bundle);
        fileBundleID = GetPersistentManager()->GetInstanceIDFromPathAndFileID("CAB-hero", 1);
    }
    void TearDown() override
    {
        CleanupPersistentManager();
        SetBaseDirectory(std::string());
    }

    TempFolder m_Folder;
    int fileBundleID = 0;
};
} // namespace

TEST_F(CachedBundleExtraction, AnInnerDownloadWithoutErrorHandsOutItsOwnBundle)
{
    AssetBundle* own = MakeTestObject<AssetBundle>();
    struct Case
    {
        const char* error;
        AssetBundle* expected;
    };
    for (const Case& c : {Case{nullptr, own}, Case{"404 Not Found", nullptr}})
    {
        InnerCachedDownload inner;
        inner.bundle = own;
        inner.error = c.error;
        AssetBundleDownloadWrapper wrapper(inner);
        EXPECT_EQ(wrapper.GetKind(), 2);
        EXPECT_EQ(wrapper.GetURL(), kCachedBundleURL);
        EXPECT_EQ(ExtractCachedAssetBundle(wrapper), c.expected) << (c.error ? c.error : "no error");
        EXPECT_GE(inner.waits, 1); // the stream is made ready first
        EXPECT_FALSE(wrapper.HasHandedOutBundle());
    }
}

TEST_F(CachedBundleExtraction, ARecordHandsOutTheBundleItNamesLoadingItOnDemand)
{
    ASSERT_NE(fileBundleID, 0);
    ASSERT_EQ(Object::IDToPointer(fileBundleID), nullptr);
    AssetBundleDownloadWrapper wrapper(kCachedBundleURL, CachedAssetBundleRecord{fileBundleID});
    EXPECT_TRUE(wrapper.IsDone());
    EXPECT_EQ(wrapper.GetError(), nullptr);

    // Through the generic extraction, which hands kind 2 to the wrapper.
    AssetBundle* bundle = ExtractAssetBundle(wrapper);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetInstanceID(), fileBundleID);
    EXPECT_EQ(Object::IDToPointer(fileBundleID), bundle);
    EXPECT_TRUE(wrapper.HasHandedOutBundle());
    EXPECT_EQ(ExtractCachedAssetBundle(wrapper), bundle); // the same bundle again
}

TEST_F(CachedBundleExtraction, NothingToHandOut)
{
    // An inner download still running: the generic extraction answers null
    // before asking the wrapper.
    InnerCachedDownload running;
    running.done = false;
    running.bundle = MakeTestObject<AssetBundle>();
    AssetBundleDownloadWrapper waiting(running);
    EXPECT_FALSE(waiting.IsDone());
    EXPECT_EQ(ExtractAssetBundle(waiting), nullptr);
    EXPECT_EQ(running.waits, 0);

    // A record whose bundle is gone: handed out, and null.
    AssetBundle* gone = MakeTestObject<AssetBundle>();
    const int goneID = gone->GetInstanceID();
    DestroySingleObject(gone);
    AssetBundleDownloadWrapper stale(kCachedBundleURL, CachedAssetBundleRecord{goneID});
    EXPECT_EQ(ExtractCachedAssetBundle(stale), nullptr);
    EXPECT_TRUE(stale.HasHandedOutBundle());
}
