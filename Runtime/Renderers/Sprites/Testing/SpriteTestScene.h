#pragma once
// Test support: the small scene the reference images show, on a 64 x 64
// frame one unit a pixel: a tinted background, a half-transparent green
// square and an opaque red square over it, all from one 4 x 4 texture of
// (255, 255, 128, 255). Made in the reverse of their sorting orders, so
// only sorting draws them right.
#include <algorithm>
#include <vector>

#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Renderers/Sprites/Testing/SpriteRendererTestObjects.h"

inline constexpr int kSpriteSceneSize = 64;

inline Texture2D* MakeSpriteSceneTexture()
{
    Texture2D* texture = NewSpriteTexture(4, 4);
    const std::vector<ColorRGBA32> pixels(16, ColorRGBA32{255, 255, 128, 255});
    texture->SetPixels32(0, pixels.data(), 16);
    texture->Apply(false, false);
    return texture;
}

// Sorted for drawing: ascending sorting order.
inline std::vector<SpriteRenderer*> MakeSpriteScene(Texture2D* texture)
{
    struct Square
    {
        float size;
        Vector3f centre;
        ColorRGBAf tint;
        int order;
    };
    const Square squares[] = {
        {32, {24, 32, 0}, {1.0f, 0.0f, 0.0f, 1.0f}, 2},
        {32, {40, 32, 0}, {0.0f, 1.0f, 0.0f, 0.5f}, 1},
        {64, {32, 32, 0}, {0.2f, 0.4f, 1.0f, 1.0f}, 0},
    };
    std::vector<SpriteRenderer*> renderers;
    for (const Square& square : squares)
    {
        SpriteRenderer* renderer = MakeSpriteRenderer(MakeQuadSprite(texture, 4.0f / square.size));
        renderer->GetGameObjectPtr()->GetTransform()->SetPosition(square.centre);
        renderer->SetColor(square.tint);
        renderer->SetSortingOrder(std::int16_t(square.order));
        renderers.push_back(renderer);
    }
    std::stable_sort(renderers.begin(), renderers.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
        return a->GetSortingOrder() < b->GetSortingOrder();
    });
    return renderers;
}
