#pragma once
// The native half of a bundle creation request: the bundle it made, by
// instance ID, and whether the bundle's compatibility is checked.
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AsyncOperation.h"
#include "Runtime/Core/Objects/PPtr.h"

class AssetBundleCreateOperation : public AsyncOperation
{
public:
    bool IsDone() override { return true; }
    float GetProgress() override { return 1.0f; }

    PPtr<AssetBundle> m_AssetBundle;
    bool m_EnableCompatibilityChecks = true;
};
