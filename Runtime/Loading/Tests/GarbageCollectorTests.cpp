/*
 * Checks what the unused-asset sweep deletes and what it keeps: each test builds a small web of
 * objects, notes their instance IDs, sweeps, and looks the IDs up again. The plain tests use
 * engine objects, where scene membership, hide flags and references decide. The fixture tests add
 * script code, where a running coroutine or a static field decides whether an asset is reached
 * through its wrapper.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Loading/GarbageCollector.h"
#include "Runtime/Loading/Testing/LoadingTestClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Scripting/ScriptingWrappers.h"
#include "Runtime/MonoCalls/BehaviourCoroutines.h"
#include "Runtime/MonoCalls/ScriptCoroutineObject.h"
#include "Runtime/MonoCalls/ScriptableObjectCreation.h"
#include "Runtime/MonoCalls/Testing/MonoCallsTestSupport.h"
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Core/ScriptableObject.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
// Goes by ID because a pointer to a swept object would dangle; a deleted object's ID looks up as
// null.
bool Alive(int instanceID)
{
    return Object::IDToPointer(instanceID) != nullptr;
}

// File-like objects numbered from base: the collector maps IDs below 64000
// through its direct table and the others through its hash map.
struct AssetWeb
{
    int unusedMaterial, unusedTexture, usedMaterial, usedTexture, keptMesh, keptTexture, orphanBehaviourFree;

    // With base 100 the file-like assets get IDs 102 to 110, with base 70000 they get 70002 to
    // 70010, so the two webs fall on either side of the 64000 limit. The holder, the filters and
    // the DontSave object take run-time IDs.
    explicit AssetWeb(int base)
    {
        auto* texture = MakeTestObject<TestTexture>(base + 2, true);
        auto* material = MakeTestObject<TestMaterial>(base + 4, true);
        // Being referred to does not save the texture, since nothing reaches the material that
        // refers to it.
        material->reference = texture;
        unusedTexture = texture->GetInstanceID();
        unusedMaterial = material->GetInstanceID();

        auto* usedTex = MakeTestObject<TestTexture>(base + 6, true);
        auto* usedMat = MakeTestObject<TestMaterial>(base + 8, true);
        usedMat->reference = usedTex;
        usedTexture = usedTex->GetInstanceID();
        usedMaterial = usedMat->GetInstanceID();
        Ruvov::GameObject* holder = MakeGameObject("holder");
        auto* filter = MakeTestObject<TestMeshFilter>();
        filter->reference = usedMat;
        // Attaching completes the chain from scene to asset: holder, filter, usedMat, usedTex.
        // Without it the filter would be a mere candidate, like the orphan below, and the two
        // assets would lose their only root.
        holder->AttachComponent(*filter);

        // A run-time object protected by DontSave keeps what it refers to.
        auto* mesh = MakeTestObject<TestMaterial>();
        auto* meshTexture = MakeTestObject<TestTexture>(base + 10, true);
        mesh->reference = meshTexture;
        mesh->SetHideFlags(4);
        keptMesh = mesh->GetInstanceID();
        keptTexture = meshTexture->GetInstanceID();

        // A component without a game object is only a candidate.
        orphanBehaviourFree = MakeTestObject<TestMeshFilter>()->GetInstanceID();
    }
};

// A script enumerator that steps forever and keeps one object in a field,
// and one more in a static field of its class.
class KeepingEnumerator final : public System::Collections::IEnumerator
{
public:
    // Never reports an end, so a coroutine on this enumerator runs until it is stopped from
    // outside.
    bool MoveNext() override { return true; }
    Ref<System::Object> get_Current() override { return nullptr; }
    void Reset() override {}

    Ref<System::Object> kept;
    // Outlives the single test, so the fixture's TearDown clears it; otherwise what it holds would
    // stay reachable in the next test.
    static inline Ref<System::Object> keptByClass;
};

// A script data object that notes being disabled.
class DisabledAsset final : public DivivUvozev::ScriptableObject
{
public:
    void OnDisable() { MonoCallsTests::Trace::Add("asset:OnDisable"); }
};

// This file's script image, once per process.
void RegisterLoadingTestScripts()
{
    // The initializer of a function-local static runs on the first call only, so later SetUp calls
    // do not create the image or register its classes again.
    static const bool registered = [] {
        MonoCallsTests::StartScripting();
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("LoadingTests.dll");
        ScriptRuntime::ClassBuilder<DisabledAsset>(image)
            .Name("LoadingTests", "DisabledAsset")
            .Base<DivivUvozev::ScriptableObject>()
            .Method<&DisabledAsset::OnDisable>("OnDisable");
        ScriptRuntime::ClassBuilder<KeepingEnumerator>(image)
            .Name("LoadingTests", "KeepingEnumerator")
            .Implements<System::Collections::IEnumerator>()
            .Field("kept", &KeepingEnumerator::kept)
            .StaticField("keptByClass", &KeepingEnumerator::keptByClass)
            .Method<&KeepingEnumerator::MoveNext>("MoveNext")
            .Method<&KeepingEnumerator::get_Current>("get_Current")
            .Method<&KeepingEnumerator::Reset>("Reset");
        return true;
    }();
    (void)registered;
}

// Script behaviours on a scene object, and a mesh asset (a persistent leaf)
// that only script code refers to, through its wrapper.
class UnloadUnusedAssetsScriptRoots : public MonoCallsTests::MonoCallsTest
{
protected:
    void SetUp() override
    {
        RegisterLoadingTestScripts();
        assemblies.push_back("LoadingTests.dll");
        MonoCallsTest::SetUp();
        behaviour = Add<MonoCallsTests::Stepper>(MakeGameObject("player"));
        Object* mesh = MakeTestObject<TestTexture>(0, true);
        meshID = mesh->GetInstanceID();
        // The wrapper is the handle the tests work with: they move it into an enumerator's field
        // or a static field to make the mesh reachable from script.
        meshWrapper = Ref<System::Object>(GetOrCreateScriptingWrapper(mesh));
        ASSERT_NE(meshWrapper.Get(), nullptr);
    }
    void TearDown() override
    {
        // Script references are let go before the base fixture tears down.
        KeepingEnumerator::keptByClass = nullptr;
        meshWrapper = nullptr;
        MonoCallsTest::TearDown();
    }
    void Sweep()
    {
        // Nothing reads this capture: it takes in the sweep's log report, which the tests using
        // Sweep do not check.
        LogCapture quiet;
        UnloadUnusedAssetsImmediate();
    }

    MonoBehaviour* behaviour = nullptr;
    int meshID = 0;
    Ref<System::Object> meshWrapper;
};
} // namespace

TEST(UnloadUnusedAssets, SweepsWhatNothingReachesWithEitherIDMapping)
{
    for (int base : {100, 70000})
    {
        AssetWeb web(base);
        LogCapture capture;
        UnloadUnusedAssetsImmediate();
        EXPECT_FALSE(Alive(web.unusedMaterial)) << base;
        EXPECT_FALSE(Alive(web.unusedTexture)) << base;
        EXPECT_FALSE(Alive(web.orphanBehaviourFree)) << base;
        EXPECT_TRUE(Alive(web.usedMaterial)) << base;
        EXPECT_TRUE(Alive(web.usedTexture)) << base;
        EXPECT_TRUE(Alive(web.keptMesh)) << base;
        EXPECT_TRUE(Alive(web.keptTexture)) << base;

        // Read after the sweep, as the report gives the number of objects left and not the number
        // before.
        const size_t now = GetInstanceIDToObjectMap()->size();
        std::string text = capture.Text();
        // The three are unusedMaterial, unusedTexture and the orphan component. The count is the
        // same for the second base: what the first web left behind is still rooted, so it is not
        // swept then either.
        EXPECT_NE(text.find("\nUnloading 3 unused Assets to reduce memory usage. Loaded Objects now: " +
                            std::to_string(now) + ".\n"),
                  std::string::npos)
            << text;
        // The times differ from run to run, so the pattern fixes the wording and spacing alone,
        // including the two spaces after the MarkObjects time.
        EXPECT_TRUE(std::regex_search(text, std::regex("Total: [0-9.]+ ms \\(FindLiveObjects: [0-9.]+ ms "
                                                       "CreateObjectMapping: [0-9.]+ ms MarkObjects: [0-9.]+ ms  "
                                                       "DeleteObjects: [0-9.]+ ms\\)\n\n")))
            << text;
    }
}

TEST(UnloadUnusedAssets, ScenePartsAndReferenceCyclesOfUnusedAssets)
{
    Ruvov::GameObject* scene = MakeGameObject("scene");
    auto* a = MakeTestObject<TestMaterial>(200, true);
    auto* b = MakeTestObject<TestMaterial>(202, true);
    a->reference = b;
    // Each material is referred to once, so a sweep that merely asked whether something refers to
    // an asset would keep both; reachability from a root is what counts.
    b->reference = a; // a cycle nothing else reaches
    const int ids[] = {a->GetInstanceID(), b->GetInstanceID()};
    LogCapture capture;
    UnloadUnusedAssetsImmediate();
    // Nothing refers to the scene object and it has no hide flags set here, yet it stays: being
    // part of the scene is enough.
    EXPECT_TRUE(Alive(scene->GetInstanceID()));
    EXPECT_FALSE(Alive(ids[0]));
    EXPECT_FALSE(Alive(ids[1]));
}

TEST(UnloadUnusedAssets, AMarkPhaseThatLoadsObjectsIsReportedAndTheRunCompletes)
{
    MakeTestObject<TestLoadingReferrer>()->SetHideFlags(4); // a root, so its references are walked
    const int unused = MakeTestObject<TestTexture>(0, true)->GetInstanceID();
    LogCapture capture;
    UnloadUnusedAssetsImmediate();
    // The walk of the one faulty root makes a texture during marking, which is reported once. The
    // checks after it show that the sweep still went on to delete the unused texture and to print
    // its usual summary.
    EXPECT_EQ(capture.CountContaining("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause "
                                      "deadlocks or crashes."),
              1u);
    EXPECT_FALSE(Alive(unused));
    EXPECT_EQ(capture.CountContaining("unused Assets to reduce memory usage"), 1u);
}

TEST_F(UnloadUnusedAssetsScriptRoots, ARunningCoroutinesEnumeratorKeepsTheAssetsItRefersTo)
{
    Ref<KeepingEnumerator> enumerator = MakeRef<KeepingEnumerator>();
    enumerator->kept = meshWrapper;
    meshWrapper = nullptr; // the enumerator's field is the only script reference left
    ScriptingObjectRef handle = StartCoroutineFromEnumerator(*behaviour, enumerator.Get());
    ASSERT_NE(handle.Get(), nullptr);
    RunFrame();

    Sweep();
    EXPECT_TRUE(Alive(meshID)) << "swept while its coroutine runs";
    RunFrame();
    // A second sweep after another frame shows that the enumerator still counts as a root once its
    // coroutine has been stepped again.
    Sweep();
    EXPECT_TRUE(Alive(meshID));

    // The test's own enumerator reference lives on past this point and still holds the wrapper, so
    // the coroutine alone was keeping the mesh alive.
    StopCoroutine(*behaviour, CoroutineFromScriptObject(handle.Get()));
    Sweep();
    EXPECT_FALSE(Alive(meshID)) << "kept after its coroutine stopped";
    // The script object outlives its engine object and now reads as null.
    EXPECT_EQ(ScriptingWrapperGetCachedPtr(enumerator->kept.Get()), nullptr);
}

TEST_F(UnloadUnusedAssetsScriptRoots, ScriptGarbageCyclesAreFreedToo)
{
    // Clears cycles left by earlier work first, so that the baseline count cannot drop during the
    // sweep for reasons unrelated to this test.
    ScriptRuntime::CollectCycles();
    const std::size_t before = ScriptRuntime::EnrolledObjectCount();
    {
        // When the scope ends, a and b still hold each other, so neither reference count reaches
        // zero and both objects stay enrolled: the count is before + 2 until a cycle collection
        // runs.
        Ref<KeepingEnumerator> a = MakeRef<KeepingEnumerator>(), b = MakeRef<KeepingEnumerator>();
        a->kept = b;
        b->kept = a;
    }
    EXPECT_EQ(ScriptRuntime::EnrolledObjectCount(), before + 2);
    Sweep();
    EXPECT_EQ(ScriptRuntime::EnrolledObjectCount(), before);
}

TEST_F(UnloadUnusedAssetsScriptRoots, AStaticFieldKeepsTheAssetItRefersTo)
{
    KeepingEnumerator::keptByClass = meshWrapper;
    Sweep();
    EXPECT_TRUE(Alive(meshID));

    KeepingEnumerator::keptByClass = nullptr;
    // meshWrapper still refers to the wrapper here, so a reference held by the test's C++ code is
    // no root; the static field was what kept the mesh.
    Sweep();
    EXPECT_FALSE(Alive(meshID));
}

TEST_F(UnloadUnusedAssetsScriptRoots, AScriptDataObjectNothingRefersToIsDisabledThenDeleted)
{
    // Its script stays (DontSave): only the data object is in question.
    CreateMonoScriptForClass(ScriptRuntime::ClassOf<DisabledAsset>())->SetHideFlags(4);
    ScriptingObjectPtr made = CreateScriptableObjectFromType(MonoCallsTests::SystemTypeOf<DisabledAsset>());
    ASSERT_NE(made, nullptr);
    // Keeps the script object valid for the test after its engine object is deleted, without
    // protecting the engine object from the sweep.
    Ref<System::Object> asset(made);
    const int assetID = ScriptingWrapperGetInstanceID(made);
    // Empties the trace of calls made during creation, so the comparisons below see nothing but
    // what the sweeps cause.
    MonoCallsTests::Trace::Take();

    KeepingEnumerator::keptByClass = asset;
    Sweep();
    EXPECT_TRUE(Alive(assetID));
    // A sweep that keeps the object must not disable it either.
    EXPECT_TRUE(MonoCallsTests::Trace::Take().empty());

    KeepingEnumerator::keptByClass = nullptr;
    Sweep();
    EXPECT_FALSE(Alive(assetID));
    // The list is compared whole: OnDisable ran exactly once, and no other traced call came with
    // it.
    EXPECT_EQ(MonoCallsTests::Trace::Take(), (MonoCallsTests::Calls{"asset:OnDisable"}));
}
