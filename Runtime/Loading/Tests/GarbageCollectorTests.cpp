#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Loading/GarbageCollector.h"
#include "Runtime/Loading/Testing/LoadingTestClasses.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
bool Alive(int instanceID)
{
    return Object::IDToPointer(instanceID) != nullptr;
}

// File-like objects numbered from base: the collector maps IDs below 64000
// through its direct table and the others through its hash map.
struct AssetWeb
{
    int unusedMaterial, unusedTexture, usedMaterial, usedTexture, keptMesh, keptTexture, orphanBehaviourFree;

    explicit AssetWeb(int base)
    {
        auto* texture = MakeTestObject<TestTexture>(base + 2, true);
        auto* material = MakeTestObject<TestMaterial>(base + 4, true);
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

        const size_t now = GetInstanceIDToObjectMap()->size();
        std::string text = capture.Text();
        EXPECT_NE(text.find("\nUnloading 3 unused Assets to reduce memory usage. Loaded Objects now: " +
                            std::to_string(now) + ".\n"),
                  std::string::npos)
            << text;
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
    b->reference = a; // a cycle nothing else reaches
    const int ids[] = {a->GetInstanceID(), b->GetInstanceID()};
    LogCapture capture;
    UnloadUnusedAssetsImmediate();
    EXPECT_TRUE(Alive(scene->GetInstanceID()));
    EXPECT_FALSE(Alive(ids[0]));
    EXPECT_FALSE(Alive(ids[1]));
}
