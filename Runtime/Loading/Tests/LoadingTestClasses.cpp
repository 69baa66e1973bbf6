/*
 * Joins the scene, lifecycle and Mono class lists into one, then appends the test texture,
 * material and mesh filter.
 */
#include "Runtime/Loading/Tests/LoadingTestClasses.h"

#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Mono/MonoClasses.h"

std::vector<ClassImplementation> GetLoadingTestClassImplementations()
{
    std::vector<ClassImplementation> classes = GetSceneClassImplementations();
    // Lists are appended as they are, so a class present in two of them would appear twice.
    for (auto& list : {GetLifecycleClassImplementations(), GetMonoClassImplementations()})
        classes.insert(classes.end(), list.begin(), list.end());
    classes.push_back(MakeClassImplementation<TestTexture>());
    classes.push_back(MakeClassImplementation<TestMaterial>());
    classes.push_back(MakeClassImplementation<TestMeshFilter>());
    return classes;
}
