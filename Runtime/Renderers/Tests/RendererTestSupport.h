/*
 * Produces test renderers through the object factory, either detached or already attached and
 * awake.
 */
#pragma once
// A test renderer attached to a fresh active game object, woken.
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"

inline TestRenderer* MakeDetachedTestRenderer()
{
    return static_cast<TestRenderer*>(Object::Produce(TestRenderer::kClassID, 0, kMemRenderer, kCreateObjectDefault));
}

inline TestRenderer* MakeTestRenderer(bool active = true)
{
    Ruvov::GameObject* gameObject = MakeGameObject("renderer", active);
    TestRenderer* renderer = MakeDetachedTestRenderer();
    gameObject->AttachComponent(*renderer);
    // Waking comes after attaching, because the renderer is queued for an update only when its
    // game object is active.
    renderer->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return renderer;
}
