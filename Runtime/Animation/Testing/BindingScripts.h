#pragma once
// Test support: script behaviours with animatable fields, in the image
// "BindingTests.dll", and a fixture that runs script calls with the binding
// cache installed.
#include "Runtime/MonoCalls/Testing/MonoCallsTestSupport.h"
#include "ScriptAPI/Core/GameObject.h"

namespace animation_testing
{
class Mover : public DivivUvozev::MonoBehaviour
{
public:
    float speed = 1.5f;
    bool flying = false;
    Ref<DivivUvozev::GameObject> target;
    Ref<DivivUvozev::MonoBehaviour> buddy;
};

class Flyer : public DivivUvozev::MonoBehaviour
{
public:
    float speed = 0;
};

void RegisterBindingScripts();

class BindingTest : public MonoCallsTests::MonoCallsTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The MonoScript a behaviour runs.
    static PPtr<Object> ScriptOf(MonoBehaviour& behaviour);
};
} // namespace animation_testing
