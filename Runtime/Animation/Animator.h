#pragma once
// The component that plays an animator controller on its game object. It
// owns the runtime blocks its controller is evaluated in (avatar memory,
// evaluation input, output and workspaces, clip memories and the bindings
// to transforms and properties), joins the animator manager's frame or
// fixed-step list, and is culled by the renderers below it. Parameters
// and state requests reach the bound runtime by name hash.
#include "Runtime/Animation/AvatarPlayback.h"
#include "Runtime/Animation/dozivar/animation/AnimationSet.h"
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/animation/EvaluationRecords.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Utilities/UserList.h"

#include <cstdint>
#include <vector>

class AnimationClip;
class Avatar;
class Renderer;
class RuntimeAnimatorController;
class Transform;
struct AnimatorBoundProperties;
struct AnimatorTransformTable;
struct ControllerBindingSet;
namespace dozivar
{
struct AvatarMemory;
}

// Result codes of the parameter operations.
enum AnimatorParameterResult : int
{
    kParameterDone = 0,
    kParameterTypeMismatch = 1,
    kParameterDoesNotExist = 2,
    kAnimatorNotBound = 3,
    kParameterControlledByCurve = 4,
};

// One clip a layer's state plays and its weight.
struct AnimationClipWeight
{
    AnimationClip* clip = nullptr;
    float weight = 0;
};

// What a layer's current or next state reports to scripts.
struct AnimatorStateInfoRecord
{
    std::int32_t m_Name = 0;
    std::int32_t m_Path = 0;
    float m_NormalizedTime = 0;
    float m_Length = 0;
    std::int32_t m_Tag = 0;
    std::int32_t m_Loop = 0;
};

class Animator : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 95;

    enum UpdateMode : int
    {
        kUpdateNormal = 0,
        kUpdateFixedStep = 1,
        kUpdateUnscaledTime = 2,
    };
    enum CullingMode : int
    {
        kCullAlwaysAnimate = 0,
        kCullBasedOnRenderers = 1,
    };

    Animator(MemoryLabel label, ObjectCreationMode mode);
    // Frees the renderer list and unlinks the user-list nodes; the runtime
    // went with Deactivate, a still-bound one goes here.
    ~Animator() override;
    static const char* GetTypeString() { return "Animator"; }
    static void RegisterClass();
    // The message handlers, the animator manager and the body model's
    // curve and display name tables.
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Runtime (Animator.cpp).
    void BindRuntime();
    void ClearRuntime();
    bool EnsureRuntime();
    bool IsBound() const;
    Transform& FindAvatarRoot();
    void TransformChanged(int mask);
    void UpdateManagerMembership();
    bool HasController() const { return m_Controller.GetInstanceID() != 0; }
    Avatar* GetAvatar() const;
    RuntimeAnimatorController* GetRuntimeAnimatorController() const;
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    const dozivar::AvatarConstant* GetBoundAvatarConstant();
    bool IsHumanoid() const;

    // Culling by renderers (AnimatorCulling.cpp).
    void InitRendererCulling();
    void ReleaseRenderers();
    void SetVisible(bool visible);
    bool IsVisible() const { return m_Visible; }
    bool IsAnyRendererVisible() const;
    const std::vector<Renderer*>& GetRenderers() const { return m_Renderers; }

    // The passes' steps (AnimatorEvaluation.cpp); run by the manager.
    void PrepareDeltaTime(float deltaTime, float unscaledDeltaTime);
    static void* EvaluateControllerJob(void* animator);
    // A humanoid's second pass: the human pose onto the human skeleton, then
    // (while the IK flag is set) the IK and the avatar skeleton pose.
    static void* RetargetJob(void* animator);
    static void* IKJob(void* animator);
    static void* WriteValuesJob(void* animator);
    void FireAnimationEvents();
    void ApplyRootMotion();
    // "OnAnimatorIK" with the layer index, when a script of the game object
    // handles it.
    void SendAnimatorIK(int layer);
    // The controller's layer exists and asks for an IK pass.
    bool HasIKPass(std::uint32_t layer) const;
    // Transform notifications and property writes after the write jobs.
    void FinishWrites(float passDeltaTime);
    void SetWriteFlag(bool write, bool ik);
    // Whether the write step has transforms or a skeleton pose to write.
    bool HasWriteStep() const;
    // Another listed animator writes one of this animator's transforms:
    // both write on the main thread, in list order.
    bool SharesTransforms() const { return m_SharesTransforms; }
    std::uint32_t GetLayerCount() const;

    // Parameters and state control (AnimatorParameters.cpp).
    int SetBool(std::int32_t id, bool value);
    int GetBool(std::int32_t id, bool& out);
    int SetTrigger(std::int32_t id) { return SetBool(id, true); }
    int ResetTrigger(std::int32_t id) { return SetBool(id, false); }
    int SetInteger(std::int32_t id, std::int32_t value);
    int GetInteger(std::int32_t id, std::int32_t& out);
    bool ValidateLayerIndex(int layer);
    bool GotoState(int layer, std::int32_t stateID, float normalizedTime, float crossFadeDuration, float crossFadeTime);
    bool GetAnimatorStateInfo(int layer, bool current, AnimatorStateInfoRecord& out);
    bool GetAnimationClipState(int layer, bool current, std::vector<AnimationClipWeight>& out);
    // Reports a failed parameter call once per animator: name and code.
    void WarnParameterResult(const char* name, int result);

    // Serialized fields.
    PPtr<Avatar> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    int m_CullingMode = kCullAlwaysAnimate;
    int m_UpdateMode = kUpdateNormal;
    bool m_ApplyRootMotion = true;
    bool m_HasTransformHierarchy = true;
    bool m_AllowConstantClipSamplingOptimization = true;

    int m_UpdateListIndex = -1;
    int m_FixedUpdateListIndex = -1;

    // The bound runtime, read by the passes and the tests.
    dozivar::AvatarMemory* GetAvatarMemory() const { return m_AvatarMemory; }
    dozivar::EvaluationInput* GetEvaluationInput() const { return m_EvaluationInput; }
    dozivar::EvaluationOutput* GetEvaluationOutput() const { return m_EvaluationOutput; }
    // The evaluated skeleton pose once the second pass has made one.
    const dozivar::SkeletonPose* GetSkeletonPoseOutput() const;
    dozivar::EvaluationWorkspace* GetEvaluationWorkspace() const { return m_EvaluationWorkspace; }
    const dozivar::ControllerConstant* GetControllerConstant() const { return m_ControllerConstant; }
    AnimatorBoundProperties* GetGenericBindings() const { return m_GenericBindings; }
    const Vector3f& GetDeltaPosition() const { return m_DeltaPosition; }
    AvatarPlayback& GetAvatarPlayback() { return m_AvatarPlayback; }

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    void CreateAvatarRuntime(const dozivar::AvatarConstant* constant);
    void CreateControllerRuntime(const dozivar::ControllerConstant* constant, ControllerBindingSet* bindings);
    void CopyTransformToAvatarX(bool withScale);
    bool WritesAnyTransformOf(const Animator& other) const;
    void FindAnimatorsSharingTransforms();
    void EvaluateController();
    void EvaluateRootMotion();
    void WriteValues();
    // Without a transform hierarchy: the animated values on the nodes that
    // the humanoid steps left alone, the pose made global for skinning.
    void WriteSkeletonPose();
    int FindParameter(std::int32_t id, bool forSet, const dozivar::ValueConstant*& parameter);
    int FindStateInAnyLayer(std::int32_t stateID);
    void CollectRenderers(Transform& transform);
    static void OnRendererEvent(void* userData, Object* sender, int eventKind);

    bool m_Visible = false;
    dozivar::memory::DozivarAllocator m_Allocator;
    const dozivar::AvatarConstant* m_AvatarConstant = nullptr;
    dozivar::EvaluationInput* m_EvaluationInput = nullptr;
    dozivar::EvaluationOutput* m_EvaluationOutput = nullptr;
    dozivar::AvatarMemory* m_AvatarMemory = nullptr;
    dozivar::EvaluationWorkspace* m_EvaluationWorkspace = nullptr;
    const dozivar::ControllerConstant* m_ControllerConstant = nullptr;
    dozivar::ClipMemorySet* m_ClipMemories = nullptr;
    AnimatorBoundProperties* m_GenericBindings = nullptr;
    AnimatorTransformTable* m_AvatarBindings = nullptr;
    ControllerBindingSet* m_AnimationSetBindings = nullptr;
    bool m_OwnsAvatarConstant = false;
    bool m_ParameterWarned = false;
    bool m_SharesTransforms = false;
    bool m_SharingReported = false;
    // A non-finite root-motion delta was refused this pass; reported once.
    bool m_RootMotionRefused = false;
    bool m_RootMotionRefusalReported = false;
    Vector3f m_DeltaPosition{0.0f, 0.0f, 0.0f};
    AvatarPlayback m_AvatarPlayback;
    std::vector<Renderer*> m_Renderers;
    UserListNode m_AvatarUserNode;
    UserListNode m_ControllerUserNode;
};
