#pragma once
// The legacy animation component: a list of clips, one playback state per
// legacy clip, played, faded, blended and queued by name, and sampled into
// the transforms and properties below its game object. The animation
// updater runs it once per frame, or once per fixed step when it animates
// physics; with culling by renderers it leaves the updater while none of
// the renderers below it is visible.
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/CurveBindingKey.h"
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Utilities/OwnerList.h"

#include <array>
#include <cstdint>
#include <vector>

class AnimationClip;
class Renderer;
class Transform;

class Animation : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 111;

    enum PlayMode
    {
        kStopSameLayer = 0,
        kQueuePlay = 1,
        kStopAll = 4,
    };
    enum CullingType
    {
        kCullingAlwaysAnimate = 0,
        kCullingBasedOnRenderers = 1,
    };
    enum DirtyBits : std::uint32_t
    {
        kRebindDirty = 1,
        kSortDirty = 2,
    };
    static constexpr int kMaxMaskedStates = 32;

    struct QueuedState
    {
        int playMode = kStopSameLayer;
        float fadeLength = 0;
        AnimationState* state = nullptr; // owned by the state list
    };
    using States = std::vector<AnimationState*>;

    Animation(MemoryLabel label, ObjectCreationMode mode);
    ~Animation() override;
    static const char* GetTypeString() { return "Animation"; }
    static void RegisterClass();
    // Installs the clip-modified hook, creates the updater, registers the renames.
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // States (Animation.cpp).
    void MakeStatesFromClips();
    AnimationState* GetState(const char* name);
    AnimationState* FindStateForClip(AnimationClip* clip);
    void StopAllStates();
    const States& GetStates() const { return m_States; }
    std::size_t GetStateCount() const { return m_States.size(); }
    const std::vector<QueuedState>& GetQueue() const { return m_Queue; }

    // Playback (AnimationPlayback.cpp).
    bool Play(const char* name, int playMode);
    void Play(AnimationState& state, int playMode);
    void PlayWithFade(const char* name, float fadeLength, int playMode);
    void PlayWithFade(AnimationState& target, float fadeLength, int playMode, bool clearQueue);
    void Blend(const char* name, float targetWeight, float fadeLength);
    void Blend(AnimationState& state, float targetWeight, float fadeLength);
    AnimationState* EnqueueState(const char* name, float fadeLength, int playMode);
    AnimationState* EnqueueState(AnimationState& state, float fadeLength, int playMode);
    AnimationState* MakeQueueClone(AnimationState& state);
    bool PlayDefaultClip(int playMode);
    void UpdateStates(double time);

    // Sampling (AnimationSampling.cpp).
    void SampleStates();
    void CheckBoundTargets();
    void BindAllCurves();
    void OrderStatesByLayer();
    bool CollectBlendStates();
    void BlendMasked();
    void BlendAllStates();
    void NotifyAnimatedTransforms();
    const std::vector<BoundProperty>& GetBoundProperties() const { return m_BoundProperties; }
    int GetActiveStateCount() const { return m_ActiveCount; }

    // Culling by renderers.
    void CollectCullingRenderers();
    void RefreshVisibility();
    void SetRenderersVisible(bool visible);
    bool IsVisible() const { return m_Visible; }
    const std::vector<Renderer*>& GetContainedRenderers() const { return m_ContainedRenderers; }

    // Serialized fields.
    PPtr<AnimationClip> m_Animation;
    std::vector<PPtr<AnimationClip>> m_Animations;
    int m_WrapMode = kWrapModeDefault;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    int m_CullingType = kCullingAlwaysAnimate;

    OwnerListNode<Animation>& GetUpdaterLink() { return m_UpdaterLink; }
    bool IsInUpdater() const { return m_UpdaterLink.IsLinked(); }
    // Joins or leaves the updater so that membership follows enabled,
    // active, has states and visible or not culled.
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    void UnwatchRenderers();
    static void OnRendererEvent(void* userData, Object* sender, int eventKind);
    bool IsInStateList(const AnimationState& state) const;
    void DropBindings();
    void LogNotAttached(const AnimationState& state, int line);
    void LogNotFound(const char* name, int line);
    void StartDueQueueEntries(bool& needsSampling);
    float RemainingTime(bool wholeComponent, int layer) const;
    void DestroyState(std::size_t index);
    void NotifyAwakenedObject(Object*& remembered, const BoundProperty& property);

    States m_States;
    std::vector<QueuedState> m_Queue;
    std::vector<BoundProperty> m_BoundProperties;
    std::vector<Transform*> m_AffectedTransforms;
    std::uint32_t m_TransformChangeMask = 0;
    // The instance-ID removals counted when the bound targets were last known alive.
    std::uint64_t m_TargetsCheckedAtRemoval = 0;
    std::array<AnimationState*, kMaxMaskedStates> m_ActiveStates{};
    int m_ActiveCount = 0;
    std::uint32_t m_DirtyMask = kRebindDirty | kSortDirty;
    bool m_Visible = false;
    std::vector<Renderer*> m_ContainedRenderers;
    OwnerListNode<Animation> m_UpdaterLink{this};
    // Set while UpdateStates runs; the destructor raises the flag it points at.
    bool* m_DestroyedDuringUpdate = nullptr;
};
