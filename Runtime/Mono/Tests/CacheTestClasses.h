/*
 * Behaviours whose declarations are the test data: the script cache reads the signatures and keeps
 * or rejects each method by them. Changing a parameter or return type here changes which entries
 * fill and which console errors appear, so the expectations of the cache tests must change with
 * it.
 */
#pragma once
// Script classes with right and wrong lifecycle and message signatures.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/Components.h"

namespace MonoTests
{
using Enumerator = Ref<System::Collections::IEnumerator>;

class BoxColliderScript : public DivivUvozev::Collider {};

class CoroutineStart : public DivivUvozev::MonoBehaviour
{
public:
    // Returning an enumerator marks this Start as a coroutine for the cache; the single yield
    // gives the body its coroutine form.
    Enumerator Start() { co_yield nullptr; }
    void Update() {}
};
class CoroutineUpdate : public DivivUvozev::MonoBehaviour
{
public:
    Enumerator Update() { co_yield nullptr; }
};
class ParameterUpdate : public DivivUvozev::MonoBehaviour
{
public:
    void Update(int) {}
    // One parameter, where the cache asks for exactly two.
    void OnRenderImage(Ref<DivivUvozev::RenderTexture>) {}
};
class MessageSignatures : public DivivUvozev::MonoBehaviour
{
public:
    void OnCollisionEnter(Ref<DivivUvozev::Collider>) {}
    void OnTriggerEnter(Ref<DivivUvozev::Collider>) {}
    void OnTriggerExit(Ref<DivivUvozev::Component>) {}
    // BoxCollider is narrower than Collider, so the cache rejects it.
    void OnTriggerStay(Ref<BoxColliderScript>) {}
    void OnApplicationPause(bool) {}
    void OnApplicationFocus(int) {}
    void OnApplicationQuit(int, int) {}
    void OnLevelWasLoaded(int) {}
    void OnBecameVisible(int) {}
};
// Every parameterless lifecycle method declared with a parameter.
class AllWithParameters : public DivivUvozev::MonoBehaviour
{
public:
    void Method(int) {}
    // The count of two is right but the int is not a RenderTexture, so the type check is the one
    // that fails.
    void OnRenderImage(Ref<DivivUvozev::RenderTexture>, int) {}
    void OnAudioFilterRead(System::ArrayOf<float>, int) {}
};

class BaseWithUpdate : public DivivUvozev::MonoBehaviour
{
public:
    void Update() {}
    void OnEnable() {}
};
class DerivedWithoutUpdate : public BaseWithUpdate
{
public:
    void OnEnable() {}
};
class AbstractBehaviour : public DivivUvozev::MonoBehaviour {};
class GenericBehaviour : public DivivUvozev::MonoBehaviour {};

void RegisterCacheTestClasses();
} // namespace MonoTests
