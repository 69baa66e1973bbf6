#pragma once
// Script sides of the engine's component classes whose members come with
// their own areas' bindings; here they are names the core API returns.
// The members of Camera and Renderer are defined in ScriptAPI/Rendering,
// those of Collider2D and Rigidbody2D in ScriptAPI/Physics2D, those of
// Collider in ScriptAPI/Physics, those of AudioSource in ScriptAPI/Audio,
// those of ParticleSystem in ScriptAPI/Particles.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/Behaviour.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev
{
class Material;

enum class CameraClearFlags : int32_t
{
    Skybox = 1,
    Color = 2,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4,
};

class Camera : public Behaviour
{
public:
    float fieldOfView();
    void set_fieldOfView(float value);
    float nearClipPlane();
    float farClipPlane();
    void set_farClipPlane(float value);
    float orthographicSize();
    void set_orthographicSize(float value);
    bool orthographic();
    float depth();
    float aspect();
    void set_aspect(float value);
    int32_t cullingMask();
    int32_t eventMask();
    void set_eventMask(int32_t value);
    void set_backgroundColor(Color value);
    Rect rect();
    void set_rect(Rect value);
    Rect pixelRect();
    Ref<RenderTexture> targetTexture();
    void set_targetTexture(Ref<RenderTexture> value);
    float pixelWidth();
    float pixelHeight();
    CameraClearFlags clearFlags();

    Vector3 WorldToScreenPoint(Vector3 position);
    Vector3 ScreenToWorldPoint(Vector3 position);
    // Both points in place, each what ScreenToWorldPoint gives it, in one
    // call: a pair read together (a view's corners) shares the call's cost.
    void ScreenToWorldPoints(Vector3& first, Vector3& second);
    Vector3 ScreenToViewportPoint(Vector3 position);
    Ray ScreenPointToRay(Vector3 position);

    static Ref<Camera> main();
    static System::ArrayOf<Ref<Camera>> allCameras();
    static int32_t allCamerasCount();
    static int32_t GetAllCameras(System::ArrayOf<Ref<Camera>> cameras);
};

class Renderer : public Component
{
public:
    bool enabled();
    void set_enabled(bool value);
    void set_castShadows(bool value);
    void set_receiveShadows(bool value);
    Ref<Material> material();
    void set_material(Ref<Material> value);
    Ref<Material> sharedMaterial();
    void set_sharedMaterial(Ref<Material> value);
    System::ArrayOf<Ref<Material>> materials();
    Bounds bounds();
    void set_sortingLayerName(Ref<System::String> value);
    int32_t sortingLayerID();
    int32_t sortingOrder();
    void set_sortingOrder(int32_t value);
};

class AnimationState;

// What else a played state stops: the states of its layer, or all.
enum class PlayMode : int32_t
{
    StopSameLayer = 0,
    StopAll = 4,
};

// The legacy animation component: plays, blends and enumerates its states
// by name (the animation area's members).
class Animation : public Behaviour
{
public:
    // Walks the component's states; the count is read again at every step.
    class Enumerator : public System::Collections::IEnumerator
    {
    public:
        explicit Enumerator(Ref<Animation> outer = nullptr) : m_Outer(std::move(outer)) {}
        bool MoveNext() override;
        Ref<System::Object> get_Current() override;
        void Reset() override { m_CurrentIndex = -1; }

        Ref<Animation> m_Outer;
        int32_t m_CurrentIndex = -1;
    };

    Ref<AnimationState> get_Item(Ref<System::String> name);
    Ref<AnimationState> GetState(Ref<System::String> name);
    bool Play(Ref<System::String> animation, PlayMode mode = PlayMode::StopSameLayer);
    void Blend(Ref<System::String> animation, float targetWeight, float fadeLength);
    Ref<AnimationState> GetStateAtIndex(int32_t index);
    int32_t GetStateCount();
    Ref<Enumerator> GetEnumerator() { return MakeRef<Enumerator>(Ref<Animation>(this)); }
};
class AudioSource : public Behaviour
{
public:
    void set_volume(float value);
    Ref<AudioClip> clip();
    void set_clip(Ref<AudioClip> value);
    // delay: samples at 44100 Hz.
    void Play(uint64_t delay);
    void Play() { Play(0); }
    void Stop();
    void Pause();
    bool isPlaying();
    void PlayOneShot(Ref<AudioClip> clip, float volumeScale);
    void PlayOneShot(Ref<AudioClip> clip) { PlayOneShot(clip, 1.0f); }
    void set_loop(bool value);
    void set_ignoreListenerVolume(bool value);
    void set_mute(bool value);
    // A new "One shot audio" object at the position plays the clip once and
    // is destroyed after the clip's length (scaled by the time scale).
    static void PlayClipAtPoint(Ref<AudioClip> clip, Vector3 position);
    static void PlayClipAtPoint(Ref<AudioClip> clip, Vector3 position, float volume);
};
class Rigidbody;

// The 3D collider members live with the 3D physics script classes.
class Collider : public Component
{
public:
    void set_enabled(bool value);
    // The rigidbody whose body holds the collider's shape; null when static
    // or without a shape (disabled, inactive).
    Ref<Rigidbody> attachedRigidbody();
    bool isTrigger();
    void set_isTrigger(bool value);
    Bounds bounds();
};

class Rigidbody2D;

class Collider2D : public Behaviour
{
public:
    void set_isTrigger(bool value);
    Ref<Rigidbody2D> attachedRigidbody();
};

enum class ForceMode : int32_t
{
    Force = 0,
    Impulse = 1,
    VelocityChange = 2,
    Acceleration = 5,
};

class Rigidbody : public Component
{
public:
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
};

enum class ForceMode2D : int32_t
{
    Force = 0,
    Impulse = 1,
};

class Rigidbody2D : public Component
{
public:
    void set_velocity(Vector2 value);
    void set_angularVelocity(float degreesPerSecond);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
};
class ParticleSystem : public Component
{
public:
    void Play();
    // Advances the system by t seconds at once; with restart from a fresh cycle.
    void Simulate(float t, bool restart = true);
    // No new particles; the next Play starts a new cycle.
    void Stop();
    void Clear();
    bool isPlaying();
    int32_t particleCount();
    float time();
    void set_time(float value);
    float duration();
    float emissionRate();
    void set_emissionRate(float value);
    bool enableEmission();
    void set_enableEmission(bool value);
    bool loop();
    void set_loop(bool value);
    bool playOnAwake();
    void set_playOnAwake(bool value);
    float startDelay();
    void set_startDelay(float value);
    float playbackSpeed();
    void set_playbackSpeed(float value);
    float startLifetime();
    void set_startLifetime(float value);
    float startSpeed();
    void set_startSpeed(float value);
    float startSize();
    void set_startSize(float value);
    float startRotation();
    void set_startRotation(float value);
    Color startColor();
    void set_startColor(Color value);
    float gravityModifier();
    void set_gravityModifier(float value);
    int32_t maxParticles();
    void set_maxParticles(int32_t value);
};
enum class ParticleSystemRenderMode : int32_t
{
    Billboard = 0,
    Stretch = 1,
    HorizontalBillboard = 2,
    VerticalBillboard = 3,
    Mesh = 4,
};
class ParticleSystemRenderer : public Renderer
{
public:
    ParticleSystemRenderMode renderMode();
    void set_renderMode(ParticleSystemRenderMode value);
    float lengthScale();
    void set_lengthScale(float value);
    float velocityScale();
    void set_velocityScale(float value);
    float cameraVelocityScale();
    void set_cameraVelocityScale(float value);
    // Clamped to 0 and above.
    float maxParticleSize();
    void set_maxParticleSize(float value);
    // The first mesh of mesh mode; the cache follows at once.
    Ref<Mesh> mesh();
    void set_mesh(Ref<Mesh> value);
};
} // namespace DivivUvozev
