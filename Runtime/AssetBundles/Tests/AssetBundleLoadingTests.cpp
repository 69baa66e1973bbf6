/*
 * Drives bundle loading from a finished web stream to a bundle object, with fake engine services
 * behind it. The tests choose the file names in a stream and what the fake reports as loaded,
 * refused or hashed. They then compare the returned bundle, the log text and the traces left in
 * the fake, such as added files, lock depth and unloaded bundles. Stream reference counts show who
 * still holds a stream. The fixture gives each test its own fake, so no service state carries
 * over.
 */
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Memory/Testing/FailingAllocations.h"
#include "Runtime/WebStream/FileStream.h"

#include <gtest/gtest.h>

namespace
{
// Passed as the name of the bundle being loaded; the expected error texts are formatted with it.
const std::string kName = "http://example.invalid/hero.ruvov3d";

class AssetBundleLoading : public ::testing::Test
{
protected:
    FakeBundleServices services;
    // Declared after services, so it is destroyed first and the installed pointer does not outlive
    // the fake.
    ScopedBundleServices installed{&services};
};

// A download that is done and hands out one finished stream.
class TestDownload : public AssetBundleDownload
{
public:
    explicit TestDownload(WebStream* stream) : m_Stream(stream) {}
    const std::string& GetURL() const override { return kName; }
    bool IsDone() const override { return done; }
    // Counts the call instead of blocking, so a test can tell whether extraction got as far as
    // waiting.
    void WaitForWebStream() override { ++waits; }
    int GetKind() const override { return 1; }
    // Handed out without taking a reference: the stream must outlive the download.
    WebStream* GetWebStream() const override { return m_Stream; }

    bool done = true;
    int waits = 0;

private:
    WebStream* m_Stream;
};

// The file's own bundle object, as the persistent manager would load it.
AssetBundle* PlaceBundleInFile(FakeBundleServices& services, const std::string& path, int localIdentifier)
{
    AssetBundle* bundle = NewBundle();
    // The loader finds the bundle by asking the services for the class and instance ID at this
    // path and identifier, so this entry is what makes it return this object and not another.
    services.fileObjects[{path, localIdentifier}] = {AssetBundle::kClassID, bundle->GetInstanceID()};
    return bundle;
}
} // namespace

TEST_F(AssetBundleLoading, ANewBundleHidesItselfAndIsCompatibleByDefault)
{
    AssetBundle* bundle = NewBundle();
    EXPECT_EQ(bundle->GetHideFlags(), 4);
    EXPECT_EQ(bundle->m_RuntimeCompatibility, 1u);
    EXPECT_TRUE(bundle->IgnoreInGarbageDependencyTracking());
    EXPECT_TRUE(bundle->IsDerivedFrom(130));
    EXPECT_EQ(Object::ClassIDToString(AssetBundle::kClassID), "AssetBundle");
}

TEST_F(AssetBundleLoading, FileNamesMustMarkABundle)
{
    struct Case
    {
        std::vector<std::string> names;
        bool accepted;
    };
    // A mark in the second name is enough, as with sharedassets0.assets, but in the third it no
    // longer counts. Case matters, so cab-lower is refused, and an empty container has no name to
    // accept.
    const Case cases[] = {
        {{"CAB-1234"}, true},
        {{"CustomAssetBundle-hero", "x"}, true},
        {{"BuildPlayer-Level1"}, true},
        {{"sharedassets0.assets", "BuildPlayer-Level1"}, true},
        {{"cab-lower"}, false},
        {{"other", "x", "BuildPlayer-third"}, false},
        {{}, false},
    };
    for (const Case& c : cases)
    {
        FinishedStream finished(c.names);
        LogCapture log;
        // The compatibility check is off because no bundle object is placed in these files, and a
        // checked load of such a file fails.
        AssetBundle* bundle = LoadAssetBundleFromStream(finished.stream, kName, false);
        EXPECT_EQ(bundle != nullptr, c.accepted) << (c.names.empty() ? "(empty)" : c.names[0]);
        if (!c.accepted)
            EXPECT_NE(log.Text().find("The ruvov3d file is not a valid asset bundle."), std::string::npos);
        else
            EXPECT_EQ(bundle->GetSourceStream(), finished.stream);
        // BuildPlayer-Level1 occurs in two cases; left registered by the first, it would make the
        // second fail as already loaded.
        services.loadedFiles.clear();
    }
}

TEST_F(AssetBundleLoading, RegistersEveryFileUnderTheLockAndYieldsOneBundlePerStream)
{
    FinishedStream finished({"CAB-hero", "CAB-hero.resS"});
    AssetBundle* file = PlaceBundleInFile(services, "CAB-hero", 2);
    // The one reference is the one FinishedStream releases in its destructor.
    EXPECT_EQ(finished.stream->GetReferenceCount(), 1);

    AssetBundle* bundle = LoadAssetBundleFromStream(finished.stream, kName, true);
    ASSERT_EQ(bundle, file);
    EXPECT_EQ(services.addedFiles, (std::vector<std::string>{"CAB-hero", "CAB-hero.resS"}));
    EXPECT_TRUE(services.registeredUnderLock);
    // Back to 0, so each lock taken during loading was matched by an unlock.
    EXPECT_EQ(services.lockDepth, 0);
    EXPECT_EQ(finished.stream->GetAssetBundleInstanceID(), bundle->GetInstanceID());
    // One reference belongs to finished, the other to the bundle.
    EXPECT_EQ(finished.stream->GetReferenceCount(), 2);

    // Asked again, the stream answers with the same bundle.
    TestDownload download(finished.stream);
    EXPECT_EQ(ExtractAssetBundle(download), bundle);
    EXPECT_EQ(download.waits, 1);
    // Still the two files of the first load: the second request registered nothing.
    EXPECT_EQ(services.addedFiles.size(), 2u);

    // The bundle holds the stream until it goes.
    DestroySingleObject(bundle);
    EXPECT_EQ(finished.stream->GetReferenceCount(), 1);
}

// Moves the failure one allocation further each round until a round meets none. If loading made 20
// allocations, rounds 1 to 20 would each meet a failure, and round 21 would have to return the
// file's bundle and end the loop. Each round must also leave the lock free and the number of live
// allocations unchanged.
TEST_F(AssetBundleLoading, EveryFailingAllocationEndsInNoBundleOrTheFilesOwn)
{
    LogCapture log; // out-of-memory reports stay off the console
    // The baseline for each round, taken before any of them creates an object.
    const size_t before = LiveEngineAllocations();
    int n = 1;
    for (;; ++n)
    {
        bool failed = false;
        {
            // Services of its own for each round, so files registered before a failure do not
            // count as loaded in the next one.
            FakeBundleServices fresh;
            // On leaving the scope this installs null, not the fixture's fake, so code added after
            // the loop would have no services.
            ScopedBundleServices scoped(&fresh);
            AssetBundle* file = PlaceBundleInFile(fresh, "CAB-hero", 2);
            AssetBundle* bundle = nullptr;
            {
                // From the downloaded container to the bundle.
                FailingAllocations failing(n);
                FinishedStream finished({"CAB-hero", "CAB-hero.resS"});
                bundle = LoadAssetBundleFromStream(finished.stream, kName, true);
                // Read here because failing ends with this scope.
                failed = failing.Failed();
            }
            EXPECT_TRUE(bundle == nullptr || bundle == file) << "failing allocation " << n;
            EXPECT_EQ(fresh.lockDepth, 0) << "failing allocation " << n;
            EXPECT_TRUE(failed || bundle == file) << "no failure, and still no bundle";
            // A returned bundle is this same object, so one destroy covers both outcomes. After a
            // successful load it also drops the last reference to the stream, as finished is
            // already gone; without it the count below would stay above the baseline.
            DestroySingleObject(file);
        }
        EXPECT_EQ(LiveEngineAllocations(), before) << "failing allocation " << n;
        if (!failed)
            break;
    }
    // Were n still 1, the first round would have met no failure and the loop would have tested
    // nothing.
    EXPECT_GT(n, 1); // loading allocates: some run met a failure
}

TEST_F(AssetBundleLoading, RefusesStreamsAndFilesItCannotUse)
{
    {
        // The last argument makes the helper pass a checksum that does not match the contents,
        // which puts the stream in the failed state.
        FinishedStream failed({"CAB-hero"}, 0, true);
        ASSERT_TRUE(failed.stream->IsFailed());
        LogCapture log;
        EXPECT_EQ(LoadAssetBundleFromStream(failed.stream, kName, true), nullptr);
        // The capture starts after the stream has failed, so the empty text speaks for the loader
        // alone.
        EXPECT_EQ(log.Text(), "");
        EXPECT_TRUE(services.addedFiles.empty());
    }
    {
        FinishedStream finished({"CAB-hero", "CAB-hero.resS"});
        // Only the second file is taken, yet nothing may be added: the names have to be checked
        // before the first registration.
        services.loadedFiles = {"CAB-hero.resS"};
        LogCapture log;
        EXPECT_EQ(LoadAssetBundleFromStream(finished.stream, kName, true), nullptr);
        EXPECT_NE(log.Text().find(Format("The asset bundle '%s' can't be loaded because another asset bundle with the same files are already loaded", kName.c_str())),
                  std::string::npos);
        EXPECT_TRUE(services.addedFiles.empty());
        EXPECT_EQ(services.lockDepth, 0);
    }
    {
        FinishedStream finished({"CAB-hero", "CAB-hero.resS"});
        services.loadedFiles.clear();
        // The refusal comes after the first file was added, so this covers the way out from the
        // middle of registration, where the lock must still be released.
        services.refusedFile = "CAB-hero.resS";
        LogCapture log;
        EXPECT_EQ(LoadAssetBundleFromStream(finished.stream, kName, true), nullptr);
        EXPECT_NE(log.Text().find(Format("The asset bundle '%s' can't be loaded because it was not built with the right version or build target.", kName.c_str())),
                  std::string::npos);
        EXPECT_EQ(services.lockDepth, 0);
    }
    // The null stream is never reached, since extraction gives up on a download that is not done
    // before it waits.
    TestDownload notDone(nullptr);
    notDone.done = false;
    EXPECT_EQ(ExtractAssetBundle(notDone), nullptr);
    EXPECT_EQ(notDone.waits, 0);
}

TEST_F(AssetBundleLoading, AFileWithoutItsOwnBundleFailsTheCheck)
{
    // Nothing is placed in fileObjects, so the fake answers that the file holds no bundle object.
    FinishedStream finished({"CAB-plain"});
    LogCapture log;
    EXPECT_EQ(LoadAssetBundleFromStream(finished.stream, kName, true), nullptr);
    EXPECT_NE(log.Text().find(Format("The asset bundle '%s' could not be loaded because it is not compatible with this newer version of the Ruvov runtime. Rebuild the AssetBundle to fix this error.", kName.c_str())),
              std::string::npos);
    // The fake records an unload only when all objects are to go too, so this checks the flag as
    // well as the call.
    EXPECT_EQ(services.unloadedBundles.size(), 1u);
    EXPECT_EQ(finished.stream->GetReferenceCount(), 1);

    // Without the check the empty bundle is handed out.
    services.loadedFiles.clear();
    FinishedStream unchecked({"CAB-plain"});
    AssetBundle* bundle = LoadAssetBundleFromStream(unchecked.stream, kName, false);
    ASSERT_NE(bundle, nullptr);
    // A new bundle starts at 1. The 0 marks the one supplied for a file without its own, and it is
    // what made the checked load above end in the run-time error.
    EXPECT_EQ(bundle->m_RuntimeCompatibility, 0u);
}

TEST_F(AssetBundleLoading, CompatibilityChecksWarnPerHashAndFailOnce)
{
    // Keys follow the fake's format, namespace.class@assembly, so a script without a namespace
    // starts with a dot. The warning for it shows plain Loose.
    services.scriptHashes = {{"Game.Hero@Assembly-CSharp.dll", 0x1111}, {".Loose@Assembly-CSharp.dll", 0x2222}};
    services.classHashes = {{1, 0xAAAA}, {4, 0xBBBB}};
    const std::string scriptError = Format("The asset bundle '%s' could not be loaded because it references scripts that are not compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.", kName.c_str());
    const std::string classError = Format("The asset bundle '%s' could not be loaded because it contains run-time classes of incompatible version. Rebuild the AssetBundle to fix this error.", kName.c_str());
    const std::string runtimeError = Format("The asset bundle '%s' could not be loaded because it is not compatible with this newer version of the Ruvov runtime. Rebuild the AssetBundle to fix this error.", kName.c_str());

    struct Case
    {
        const char* name;
        std::vector<AssetBundleScriptInfo> scripts;
        std::vector<std::pair<int32_t, uint32_t>> classes;
        uint32_t runtime;
        std::string error;
        std::vector<std::string> warnings;
    };
    // Ghost has no entry in the fake and class 99 gets hash 0, so there is nothing to compare and
    // both pass. Where two scripts differ, both are warned about but only one error is returned,
    // and it is the script error although the class entry {1, 0} does not equal 0xAAAA either.
    // Hashes are printed as eight lower-case hex digits, so 0x1111 reads 00001111.
    const Case cases[] = {
        {"all match", {{"Hero", "Game", "Assembly-CSharp.dll", 0x1111}}, {{1, 0xAAAA}}, 1, "", {}},
        {"unknown script and unlisted class pass", {{"Ghost", "Game", "Assembly-CSharp.dll", 5}}, {{99, 5}}, 1, "", {}},
        {"two scripts differ",
         {{"Hero", "Game", "Assembly-CSharp.dll", 0x1}, {"Loose", "", "Assembly-CSharp.dll", 0x2}},
         {{1, 0}},
         1,
         scriptError,
         {"AssetBundle loading failed because the Game.Hero script serialization hash does not match. Supported: 00001111, loading: 00000001\n",
          "AssetBundle loading failed because the Loose script serialization hash does not match. Supported: 00002222, loading: 00000002\n"}},
        {"class differs", {}, {{1, 0xAAAA}, {4, 0xCCCC}}, 1, classError,
         {"AssetBundle loading failed because the Transform class serialization hash does not match. Supported: 0000bbbb, loading: 0000cccc\n"}},
        {"older run-time", {}, {}, 0, runtimeError, {}},
    };
    for (const Case& c : cases)
    {
        // The check needs only the bundle's fields, so no stream or file is involved.
        AssetBundle* bundle = NewBundle();
        bundle->m_ScriptCompatibility = c.scripts;
        bundle->m_ClassCompatibility = c.classes;
        bundle->m_RuntimeCompatibility = c.runtime;
        LogCapture log;
        std::string error;
        // Success and an empty error text go together in every case.
        EXPECT_EQ(CheckCompatibility(*bundle, kName, error), c.error.empty()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        size_t at = 0;
        for (const std::string& warning : c.warnings)
        {
            // Each search starts where the previous warning was found, so the warnings must appear
            // in the listed order.
            at = log.Text().find(warning, at);
            EXPECT_NE(at, std::string::npos) << c.name << ": " << warning;
        }
        // The loop above checks nothing for an empty list, so the absence of warnings needs its
        // own test.
        if (c.warnings.empty())
        {
            EXPECT_EQ(log.Text().find("AssetBundle loading failed"), std::string::npos) << c.name;
        }
    }
}

TEST_F(AssetBundleLoading, DestroyingABundleDirectlyIsRefused)
{
    AssetBundle* bundle = NewBundle();
    // Read beforehand, so the final lookup works by ID and does not touch the object if it was
    // destroyed after all.
    const int instanceID = bundle->GetInstanceID();
    LogCapture log;
    DestroyObjectHighLevel(bundle);
    EXPECT_NE(log.Text().find("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an asset bundle."),
              std::string::npos);
    EXPECT_EQ(Object::IDToPointer(instanceID), bundle);
}
