#pragma once
// MateSteamSc: steam (or tears) beside an angry classmate, one object on
// each side. The objects are pooled per kind, four made at a time, and kept
// across scene loads; a classmate's destruction returns its pair.
#include <cstdint>
#include <utility>
#include <vector>

#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Events/RuvovAction.h"

class Mate;

class MateSteamSc : public DivivUvozev::MonoBehaviour
{
public:
    using Transform = DivivUvozev::Transform;

    static constexpr int32_t kPoolBatch = 4;
    // Sideways distance of each object from the classmate; tears sit on the other side.
    static constexpr float kSteamSide = 170;

    Ref<DivivUvozev::Animator> _anim;
    DivivUvozev::Vector3 _initScale{1, 1, 1};
    DivivUvozev::Vector3 _localScale{};
    Ref<Transform> _associatedTransform;
    Ref<Mate> _currentMate;
    bool _cry = false;
    bool _flip = false;
    DivivUvozev::Vector3 _currentPos{};
    Ref<DivivUvozev::Events::RuvovAction> _onMateDestroy;
    Ref<DivivUvozev::Renderer> _renderer;

    static void Steam(Ref<Transform> tr, bool cry);
    static void StopSteam(Ref<Transform> tr);
    // Idle objects of a kind (true: tears), for the pool's checks.
    static int32_t IdleCount(bool cry);

    void Awake();
    void Update() { UpdatePosition(); }
    void StartAnim(Ref<Transform> tr, bool flip);
    void StopAnim(bool containersTreatment);
    // Leaves the mate and drops the mate-destroyed handler, whose target is this steam.
    void OnDestroy();
    void UpdatePosition();
    void LevelEnded(int32_t level, int32_t remainingSeconds);
    void OnMateDestroyDelegate() { StopAnim(true); }
    Ref<System::Collections::IEnumerator> StopAnimCoro();

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MateSteamSc>& b);

private:
    // Objects in use by the followed classmate transform's instance id. A
    // few classmates at most: a flat list whose storage stays once grown,
    // so a warm pool allocates nothing.
    using SideMap = std::vector<std::pair<int32_t, Ref<MateSteamSc>>>;
    using IdleQueue = std::vector<Ref<MateSteamSc>>;

    // The object of `tr` in `side`, or a fresh one from the pool mapped there.
    static Ref<MateSteamSc> SideObject(SideMap& side, const Ref<Transform>& tr, bool cry);
    static Ref<MateSteamSc> TakeIdle(bool cry);
    static void FillPool(bool cry);
    static IdleQueue& Idle(bool cry) { return cry ? _idleTears : _idleSteam; }
    static Ref<MateSteamSc>* Mapped(SideMap& side, int32_t id);
    static void Unmap(SideMap& side, int32_t id);

    static inline IdleQueue _idleSteam;
    static inline IdleQueue _idleTears;
    static inline SideMap _leftTransformHT;
    static inline SideMap _rightTransformHT;
};
