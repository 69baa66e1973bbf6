#pragma once
// Every call an engine module makes up the layers, to a module above it that
// the module cannot see: one table, filled by the engine's start-up
// (EngineManagers.cpp, row "engine hooks") and emptied at cleanup. A null
// entry is skipped where it is read, or answers "none". Main thread only.
// A new up-call is one member here, its reader in the lower module and its
// entry in InstallEngineHooks.
struct AABB;
struct AnimatorLoopHooks;
class Font;
class FontGlyphTexture;
class Object;
class Polygon2D;
namespace Ruvov
{
class GameObject;
}
namespace UI
{
struct CanvasLoopPasses;
}

struct EngineHooks
{
    // Loading: after a level load destroyed the previous scene's objects.
    void (*levelUnloaded)() = nullptr;
    // Physics: local bounds of a game object's renderer, else its mesh, for
    // sizing a fresh collider or joint; false when it has neither.
    bool (*rendererOrMeshBounds)(Ruvov::GameObject& gameObject, AABB& out) = nullptr;
    // Physics2D: the outline of the sprite beside a fresh polygon collider;
    // false when there is none.
    bool (*spriteOutline)(Ruvov::GameObject& gameObject, Polygon2D& out) = nullptr;
    // Camera: waits for the renderers' jobs before the render manager reads them.
    void (*rendererJobsWait)() = nullptr;
    // Fonts: how a font's texture object becomes a glyph texture (null: none).
    FontGlyphTexture* (*fontGlyphTexture)(Object* texture) = nullptr;
    // Fonts: once per outermost rebuild of a font's texture.
    void (*fontTextureRebuilt)(Font& font) = nullptr;
    // The player-loop passes a module brings when its class starts, and
    // takes back (null passes) when it stops.
    void (*installLegacyAnimationPasses)(void (*spare)(), void (*update)()) = nullptr;
    void (*installAnimatorPasses)(const AnimatorLoopHooks& passes) = nullptr;
    void (*installNavMeshPass)(void (*update)()) = nullptr;
    void (*installCanvasPasses)(const UI::CanvasLoopPasses& passes) = nullptr;
};

EngineHooks& GetEngineHooks();
