// Twenty frame-animation players stepping one frame each, at a rate that
// changes the sprite every step, beside setting twenty sprites directly.
#include <vector>

#include <benchmark/benchmark.h>

#include "Game/FrameAnimation/FrameAnimationPlayer.h"
#include "Game/Kit/Testing/KitScene.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Sprite;
using DivivUvozev::SpriteRenderer;

constexpr int kPlayers = 20;
constexpr int kFrames = 8;

System::ArrayOf<Ref<Sprite>> Frames()
{
    // One strip of 32 by 4 pixels; frame i is the 4-pixel square starting at x = 4 * i, so the
    // last begins at 28.
    Ref<DivivUvozev::Texture2D> texture = DivivUvozev::Texture2D::New(4 * kFrames, 4);
    System::ArrayOf<Ref<Sprite>> frames = System::ArrayOf<Ref<Sprite>>::New(kFrames);
    for (int32_t i = 0; i < kFrames; ++i)
        frames[i] = Sprite::Create(texture, {float(4 * i), 0, 4, 4}, {0.5f, 0.5f}, 100);
    return frames;
}

// Fills objects as well as returning the renderers, in the same order, so the caller holds
// references to both.
std::vector<Ref<SpriteRenderer>> Renderers(std::vector<Ref<GameObject>>& objects)
{
    std::vector<Ref<SpriteRenderer>> renderers;
    for (int i = 0; i < kPlayers; ++i)
    {
        objects.push_back(GameObject::New(System::String::New("Clip")));
        renderers.push_back(objects.back()->AddComponent<SpriteRenderer>());
    }
    return renderers;
}

void BM_TwentyFramePlayersStep(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        const System::ArrayOf<Ref<Sprite>> frames = Frames();
        std::vector<Ref<GameObject>> objects;
        // The returned list is not needed here, but the renderers are: each player's Awake looks
        // one up on its own object.
        Renderers(objects);
        std::vector<Ref<FrameAnimationPlayer>> players;
        for (const Ref<GameObject>& object : objects)
        {
            Ref<FrameAnimationPlayer> player = object->AddComponent<FrameAnimationPlayer>();
            player->frames = frames;
            // With a rate of 60 and steps of 1/60 second, the elapsed time divided by the frame
            // time is exactly 1, so each Advance moves one frame and leaves no remainder.
            player->frameRate = 60;
            // Must come before GotoAndPlay, which sets a sprite only when the renderer has already
            // been found.
            player->Awake();
            player->GotoAndPlay(1);
            players.push_back(player);
        }
        // Only the stepping is inside the measured function; creating objects, sprites and players
        // is done beforehand.
        RunCountingAllocations(state, [&] {
            for (const Ref<FrameAnimationPlayer>& player : players)
                player->Advance(1.0f / 60.0f);
        });
    });
}
BENCHMARK(BM_TwentyFramePlayersStep)->Unit(benchmark::kMicrosecond);

// The baseline: the next sprite set on each renderer by hand.
void BM_TwentySpritesSetDirectly(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        const System::ArrayOf<Ref<Sprite>> frames = Frames();
        std::vector<Ref<GameObject>> objects;
        const std::vector<Ref<SpriteRenderer>> renderers = Renderers(objects);
        int32_t frame = 0;
        RunCountingAllocations(state, [&] {
            // Moves once per pass, from 0 through 7 and back to 0, so every renderer gets a
            // different sprite from the one it had.
            frame = (frame + 1) % kFrames;
            for (const Ref<SpriteRenderer>& renderer : renderers)
                renderer->set_sprite(frames[frame]);
        });
    });
}
BENCHMARK(BM_TwentySpritesSetDirectly)->Unit(benchmark::kMicrosecond);
} // namespace
