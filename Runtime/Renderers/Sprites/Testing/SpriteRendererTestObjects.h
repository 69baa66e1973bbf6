#pragma once
// Test support: sprite renderers on fresh game objects, quad sprites on
// small textures, and the active colour space switched for a scope.
#include <cstdint>

#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Renderers/Sprites/SpriteRenderer.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Graphics/Sprites/Testing/SpriteFixtures.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"

// Made the way a component added from code is made, then woken.
inline SpriteRenderer* MakeSpriteRenderer(Sprite* sprite = nullptr)
{
    Ruvov::GameObject* gameObject = MakeGameObject("sprite");
    auto* renderer = static_cast<SpriteRenderer*>(
        Object::Produce(SpriteRenderer::kClassID, 0, kMemRenderer, kCreateObjectDefault));
    renderer->Reset();
    renderer->ResetToDefaultSetup();
    gameObject->AttachComponent(*renderer);
    renderer->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (sprite != nullptr)
        renderer->SetSprite(sprite);
    return renderer;
}

// A full-rect sprite over the whole texture, pivot at its centre.
inline Sprite* MakeQuadSprite(Texture2D* texture, float pixelsPerUnit = 1.0f)
{
    Sprite* sprite = NewSprite();
    sprite->Initialize(texture, Rectf(0.0f, 0.0f, float(texture->GetDataWidth()), float(texture->GetDataHeight())),
                       Vector2f(0.5f, 0.5f), pixelsPerUnit, 0, kSpriteMeshFullRect, Vector4f(0, 0, 0, 0));
    return sprite;
}

// A sprite whose index list is `indexCount` zeros over its quad.
inline Sprite* MakeSpriteWithIndexCount(Texture2D* texture, uint32_t indexCount)
{
    Sprite* sprite = MakeQuadSprite(texture);
    sprite->GetRenderData().indices.assign(indexCount, 0);
    return sprite;
}

namespace SpriteRendererTesting
{
inline int gColorSpace = kGammaColorSpace;
inline int AnswerColorSpace(const Object&) { return gColorSpace; }
} // namespace SpriteRendererTesting

// Any object stands in for the player settings while this lives.
class ScopedColorSpace
{
public:
    ScopedColorSpace(int colorSpace, Object& settings)
    {
        SpriteRendererTesting::gColorSpace = colorSpace;
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, &settings);
        GetEngineHooks().desiredColorSpace = &SpriteRendererTesting::AnswerColorSpace;
    }
    ~ScopedColorSpace()
    {
        GetEngineHooks().desiredColorSpace = nullptr;
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
        SpriteRendererTesting::gColorSpace = kGammaColorSpace;
    }
    ScopedColorSpace(const ScopedColorSpace&) = delete;
    ScopedColorSpace& operator=(const ScopedColorSpace&) = delete;
};
