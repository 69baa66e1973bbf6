#pragma once
// Every call an engine module makes up the layers, to a module above it that
// the module cannot see: one table, filled by the engine's start-up
// (EngineManagers.cpp, row "engine hooks", InstallEngineHooks) and emptied at
// cleanup. An entry that reaches state living only while a class or service
// runs is filled by that one's start-up and emptied by its cleanup, as noted
// at the entry. A null entry is skipped where it is read, or answers "none".
// Main thread only. A new up-call is one member here, its reader in the lower
// module and its installer.
#include <cstdint>
#include <vector>

struct AABB;
struct AnimatorLoopHooks;
class BaseRenderer;
struct BatchItem;
class BehaviourAudioHooks;
class BehaviourCoroutineHooks;
class BehaviourGUIHooks;
class BehaviourMessageHooks;
class BehaviourRenderHooks;
class Camera;
class ChannelAssigns;
class CoreBindingServices;
class CoroutineYieldSources;
class Font;
class FontGlyphTexture;
struct LODParameters;
class MonoBehaviour;
class Object;
class Polygon2D;
struct PrePassLightSource;
class Renderer;
class RenderTexture;
class ScriptFieldTransferHooks;
struct ScriptSerializationServices;
class Shader;
class VisibleSet;
template <class T> class Ref;
namespace Ruvov
{
class GameObject;
}
namespace System
{
class Object;
}
namespace UI
{
struct CanvasLoopPasses;
}
namespace ZudadoDor
{
struct GrabCamera;
class ShaderState;
}

// A camera's render reaches the modules that build on the camera through
// these; see EngineHooks for who fills each.
struct CameraRenderLoopHooks
{
    void (*renderDepthTextures)(Camera&, VisibleSet&) = nullptr;
    void (*runImageFilters)(Camera&, VisibleSet&) = nullptr;
    void (*releaseTemporaries)(Camera&) = nullptr;
};

// The image-filter chain of each camera, kept in the camera's filter data.
struct CameraImageFilterHooks
{
    bool (*hasFilters)(Camera&) = nullptr;
    void (*prepare)(Camera&, bool forceIntoTexture, bool hdr, int antiAliasing) = nullptr;
    // The chain's first working texture, or with finalTarget its last target.
    RenderTexture* (*texture)(Camera&, bool finalTarget) = nullptr;
    // Runs the after-opaque or the normal list into the camera's target
    // texture; answers where the camera's image is afterwards.
    RenderTexture* (*run)(Camera&, bool afterOpaque) = nullptr;
    // Copies a target texture into the chain's source (clear flags 3 and 4 keep its content).
    void (*copy)(RenderTexture* from, RenderTexture* to) = nullptr;
    void (*add)(Camera&, MonoBehaviour&, bool transformsToLDR, bool afterOpaque) = nullptr;
    void (*remove)(Camera&, MonoBehaviour&) = nullptr;
};

// The steps after the scene: flares before the object callbacks, the GUI
// layer after the image filters.
struct CameraRenderLayerHooks
{
    void (*renderFlares)(Camera&) = nullptr;
    void (*renderGUILayer)(Camera&) = nullptr;
};

// An explicit render's two UI render hooks, called with (-1) and (0, -1),
// then the UI's canvas preparation.
struct CameraExplicitRenderHooks
{
    void (*first)(int) = nullptr;
    void (*second)(int, int) = nullptr;
    void (*prepareForCamera)(Camera&) = nullptr;
};

// What the batch renderer needs of the renderers. A null batch drawer
// draws nothing.
struct BatchRendererCallbacks
{
    std::uint8_t (*getRendererKind)(const BaseRenderer& renderer) = nullptr;
    // Particle systems in render mode 4 are never batched.
    int (*getParticleRenderMode)(const BaseRenderer& renderer) = nullptr;
    void (*renderSubset)(BaseRenderer& renderer, int subsetIndex, const ChannelAssigns& channels) = nullptr;
    using BatchDrawer = void (*)(const BatchItem* items, int count, const ChannelAssigns& channels);
    BatchDrawer drawMeshBatch = nullptr;
    BatchDrawer drawSpriteBatch = nullptr;
    BatchDrawer drawParticleBatch = nullptr;
};

struct EngineHooks
{
    // Loading: after a level load destroyed the previous scene's objects.
    void (*levelUnloaded)() = nullptr;
    // Persistent manager: destroys one manager of the outgoing level; null:
    // plain destruction. Only tests fill it.
    void (*destroyLevelManager)(Object* manager) = nullptr;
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
    // Fonts, text rendering: the player loop's frame number, which glyphs and
    // cached texts stamp their last use with; null reads 0. Pointed at the
    // player's frame state by the "frame state" row; tests point it at their
    // own count. Readers load it once per string, not per glyph.
    const int* frameCount = nullptr;
    // Fonts: once per outermost rebuild of a font's texture.
    void (*fontTextureRebuilt)(Font& font) = nullptr;
    // Fonts: the data width of a font's texture, or without one of its
    // material's "_MainTex", for the old pixel-scale conversion; 0: none.
    int (*fontReferenceTextureWidth)(Object* texture, Object* material) = nullptr;
    // The player-loop passes a module brings when its class starts, and
    // takes back (null passes) when it stops.
    void (*installLegacyAnimationPasses)(void (*spare)(), void (*update)()) = nullptr;
    void (*installAnimatorPasses)(const AnimatorLoopHooks& passes) = nullptr;
    void (*installNavMeshPass)(void (*update)()) = nullptr;
    void (*installCanvasPasses)(const UI::CanvasLoopPasses& passes) = nullptr;
    // Caching: the cache's clock, seconds since 1970; null: the system's.
    // Only tests fill it, before the cache's threads (which read it) start.
    std::int32_t (*cacheTime)() = nullptr;
    // MonoCalls: where a coroutine finds what it yields waits on; null: the
    // default reader of the script object's first field. Only tests fill it.
    const CoroutineYieldSources* coroutineYieldSources = nullptr;
    // GLES: the name of the shader being loaded, for the programs' messages.
    const char* (*currentShaderName)() = nullptr;
    // Interfaces: the colour space the player settings ask for; null: gamma.
    int (*desiredColorSpace)(const Object& playerSettings) = nullptr;
    // ZudadoDor: what a grab pass reads of the render manager's current
    // camera; false without one.
    bool (*currentGrabCamera)(ZudadoDor::GrabCamera& out) = nullptr;

    // Filled and emptied by the class or service each entry names last.
    // Graphics: the current camera's pixel size, for temporary textures of
    // size 0 or -n; false without a current camera. The camera class.
    bool (*cameraPixelSize)(int& width, int& height) = nullptr;
    // Shaders: the built-in default texture ID of a dimension (0 without
    // it). The built-in textures, while they exist.
    int (*defaultTextureID)(int dimension) = nullptr;
    // Materials: a built-in shader by resource name, and the unbaked search of
    // a shader by name; null: none found. The shaders' start-up row.
    Shader* (*builtinShader)(const char* resourceName) = nullptr;
    Shader* (*shaderByName)(const char* name) = nullptr;
    // ZudadoDor: the render state of the first pass of the default shader's
    // active subshader (or null), and where a shader that failed is queued
    // for its fallback. The shaders, from their start to their cleanup.
    const ZudadoDor::ShaderState* (*defaultPassState)() = nullptr;
    void (*queueFailedShader)(Shader* shader) = nullptr;
    // Camera: the render loop of a camera's path, with its depth textures,
    // image filters and temporaries. The render loops' start-up row.
    void (*renderLoop)(Camera& camera, VisibleSet& visible) = nullptr;
    CameraRenderLoopHooks cameraRenderLoop;
    // GfxDevice: the renderers' kinds and drawing; each subset drawn alone
    // by the render loops' start-up row, the batched paths by the batched
    // drawing row.
    BatchRendererCallbacks batchRenderer;
    // Camera: each camera's image-filter chain. The effects' image-filter row.
    CameraImageFilterHooks cameraImageFilters;
    // Camera: flares and the GUI layer. The effects' render-layer row.
    CameraRenderLayerHooks cameraRenderLayers;
    // Camera: an explicit render's UI steps. The canvas manager.
    CameraExplicitRenderHooks cameraExplicitRender;
    // Camera: fills a visible set's active lights and, when the set asks
    // for them, each visible renderer's light range; without it no light is
    // visible and every renderer gets an empty range. The light class.
    void (*cullLights)(Camera& camera, VisibleSet& out) = nullptr;
    // Render loops: the lights of the light pre-pass loop. The light class.
    const PrePassLightSource* prePassLights = nullptr;
    // Camera: one level mask byte and one fade per LOD group for a camera;
    // without it every node passes the LOD test. Renderers: a claimed
    // renderer's group index and level mask; without it nodes carry 0, 0.
    // The LOD group class.
    void (*lodMasks)(const LODParameters& camera, std::vector<std::uint8_t>& masks, std::vector<float>& fades) = nullptr;
    void (*lodInfo)(const Renderer& renderer, int& groupIndex, int& mask) = nullptr;
    // Mono: what script behaviours need of the modules built on them; null:
    // the defaults of BehaviourModuleHooks.h. The GUI manager; the render
    // manager (the camera class); the audio module (the module table, at
    // each class registration); the script calls' start-up row, for the
    // coroutines and the engine messages; the script manager, for the
    // script fields.
    BehaviourGUIHooks* behaviourGUI = nullptr;
    const BehaviourRenderHooks* behaviourRender = nullptr;
    const BehaviourAudioHooks* behaviourAudio = nullptr;
    const BehaviourCoroutineHooks* behaviourCoroutines = nullptr;
    const BehaviourMessageHooks* behaviourMessages = nullptr;
    const ScriptFieldTransferHooks* scriptFieldTransfer = nullptr;
    // MonoSerialize: the script classes and lookups script-field
    // serialization reads; null: none (null classes, lookups answer none).
    // The script manager, from its wake to its destruction.
    const ScriptSerializationServices* scriptSerialization = nullptr;
    // Mono: the name of every method of a script class that carries the RPC
    // attribute, when its cache is built. The network view class.
    void (*rpcMethodFound)(const char* methodName) = nullptr;
    // Script bindings: the engine's services to the core bindings (the
    // resource table, level loads); null: the bindings' "not available"
    // answers. The player's scripting hooks, at each start.
    const CoreBindingServices* coreBindingServices = nullptr;
    // Script calls: the object a collision message's script method receives,
    // made from the message's contact data; null passes null. The 3D and 2D
    // physics bindings, at each start.
    Ref<System::Object> (*collisionToScript)(void* contact) = nullptr;
    Ref<System::Object> (*collision2DToScript)(void* contact) = nullptr;
};

EngineHooks& GetEngineHooks();
