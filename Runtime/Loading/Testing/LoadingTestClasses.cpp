/*
 * Builds the class list the loading tests run with, the engine's classes first and the test
 * classes after them, and defines the faulty referrer's reference walk.
 */
#include "Runtime/Loading/Testing/LoadingTestClasses.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Graphics/Lightmaps/LightmapSettings.h"
#include "Runtime/Loading/LoadingClasses.h"
#include "Runtime/Mono/MonoClasses.h"
#include "Runtime/Settings/SettingsClasses.h"

void TestLoadingReferrer::VirtualTransfer(PPtrRemapTransfer& transfer)
{
    TestReferrer::VirtualTransfer(transfer);
    // Made in the middle of the walk, after the reference was reported as usual, so the number of
    // live objects grows while a collector is still marking. The pointer is dropped, as the
    // object's existence is all that matters.
    MakeTestObject<TestTexture>();
}

std::vector<ClassImplementation> GetLoadingTestClassImplementations()
{
    std::vector<ClassImplementation> classes = GetSceneClassImplementations();
    for (auto& list : {GetLifecycleClassImplementations(), GetMonoClassImplementations(),
                       GetSettingsClassImplementations(), GetLoadingClassImplementations()})
        classes.insert(classes.end(), list.begin(), list.end());
    classes.push_back(MakeClassImplementation<AssetBundle>());
    classes.push_back(MakeClassImplementation<LightmapSettings>());
    classes.push_back(MakeClassImplementation<TestTexture>());
    classes.push_back(MakeClassImplementation<TestMaterial>());
    classes.push_back(MakeClassImplementation<TestMeshFilter>());
    classes.push_back(MakeClassImplementation<TestLoadingReferrer>());
    return classes;
}
