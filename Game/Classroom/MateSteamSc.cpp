/*
 * Shows a pair of steam or tear objects beside a classmate and reuses them through one idle queue
 * for each kind. Steam finds or takes an object for each side, mapped by the transform's instance
 * id, and StartAnim ties it to the classmate and switches it on; Update then keeps it in place.
 * StopAnim(true), reached through StopSteam or the classmate's destruction, switches it off,
 * queues it again and erases the classmate's entries. The queues and maps are static, so all the
 * objects share them.
 */
#include "Game/Classroom/MateSteamSc.h"

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"

namespace
{
constexpr float kSteamStopSeconds = 1.5f;
constexpr float kSteamDepth = 0.5f;
} // namespace

// Only the containers are emptied; the objects that were in them are not destroyed here.
void MateSteamSc::ResetStatics()
{
    _idleSteam.clear();
    _idleTears.clear();
    _leftTransformHT.clear();
    _rightTransformHT.clear();
}

int32_t MateSteamSc::IdleCount(bool cry) { return static_cast<int32_t>(Idle(cry).size()); }

// The pointer leads into the vector's own storage, so it holds only until an entry is added or
// erased.
Ref<MateSteamSc>* MateSteamSc::Mapped(SideMap& side, int32_t id)
{
    for (auto& [mappedId, steam] : side)
        if (mappedId == id)
            return &steam;
    return nullptr;
}

void MateSteamSc::Unmap(SideMap& side, int32_t id)
{
    std::erase_if(side, [id](const auto& entry) { return entry.first == id; });
}

void MateSteamSc::FillPool(bool cry)
{
    Ref<DivivUvozev::Object> prefab = DivivUvozev::Resources::Load(
        System::String::New(cry ? "Prefabs/fx/MateCryPrefab" : "Prefabs/fx/MateSteamPrefab"));
    for (int32_t i = 0; i < kPoolBatch; ++i)
    {
        Ref<DivivUvozev::GameObject> made = DivivUvozev::As<DivivUvozev::GameObject>(DivivUvozev::Object::Instantiate(prefab));
        Ref<MateSteamSc> steam = made == nullptr ? nullptr : made->GetComponent<MateSteamSc>();
        if (steam == nullptr)
            ScriptRuntime::ThrowNullReference();
        // The kind has to be set before the object is queued: UpdatePosition picks the side by it
        // and StopAnim the queue to return to.
        steam->_cry = cry;
        made->SetActive(false);
        Idle(cry).push_back(steam);
    }
}

Ref<MateSteamSc> MateSteamSc::TakeIdle(bool cry)
{
    IdleQueue& idle = Idle(cry);
    // Objects destroyed while idle leave the queue.
    std::erase_if(idle, [](const Ref<MateSteamSc>& steam) { return steam == nullptr; });
    // From an empty queue, the first classmate's left object makes four and takes one, and its
    // right object takes another. A second classmate of the same kind uses up the rest, and a
    // third fills the queue again.
    if (idle.empty())
        FillPool(cry);
    Ref<MateSteamSc> taken = idle.front();
    idle.erase(idle.begin());
    return taken;
}

Ref<MateSteamSc> MateSteamSc::SideObject(SideMap& side, const Ref<Transform>& tr, bool cry)
{
    const int32_t id = tr->GetInstanceID();
    // A classmate that has an object on this side keeps it, and cry then plays no part. An entry
    // whose object was destroyed gets a new one in the same place.
    if (Ref<MateSteamSc>* mapped = Mapped(side, id); mapped != nullptr)
    {
        if (*mapped == nullptr)
            *mapped = TakeIdle(cry);
        return *mapped;
    }
    side.emplace_back(id, TakeIdle(cry));
    return side.back().second;
}

void MateSteamSc::Steam(Ref<Transform> tr, bool cry)
{
    if (tr == nullptr)
        ScriptRuntime::ThrowNullReference();
    Ref<MateSteamSc> left = SideObject(_leftTransformHT, tr, cry);
    Ref<MateSteamSc> right = SideObject(_rightTransformHT, tr, cry);
    left->StartAnim(tr, true);
    right->StartAnim(tr, false);
}

void MateSteamSc::StopSteam(Ref<Transform> tr)
{
    if (tr == nullptr)
        return;
    const int32_t id = tr->GetInstanceID();
    Ref<MateSteamSc>* left = Mapped(_leftTransformHT, id);
    if (left == nullptr)
        return;
    // Both objects are copied out before either is stopped. StopAnim(true) on the left one erases
    // the entries of both sides, so the right one could no longer be found through the map.
    Ref<MateSteamSc> leftObject = *left;
    Ref<MateSteamSc>* right = Mapped(_rightTransformHT, id);
    Ref<MateSteamSc> rightObject = right == nullptr ? nullptr : *right;
    if (leftObject != nullptr)
        leftObject->StopAnim(true);
    if (rightObject != nullptr)
        rightObject->StopAnim(true);
}

void MateSteamSc::Awake()
{
    // The static queues outlive a scene, so the objects they hand out have to outlive it too.
    DontDestroyOnLoad(gameObject());
    _anim = GetComponent<DivivUvozev::Animator>();
    _initScale = transform()->localScale();
    _renderer = renderer();
    if (Ref<GameController> controller = GameController::GetInstance(); controller != nullptr)
        controller->RegisterLevelEndedDelegate(
            GameController::LevelEndedDelegate::New<&MateSteamSc::LevelEnded>(Ref<MateSteamSc>(this)));
}

void MateSteamSc::StartAnim(Ref<Transform> tr, bool flip)
{
    _flip = flip;
    // Only the left object is mirrored. StopAnim puts _initScale back, so the same object can
    // serve on the right next time.
    if (flip)
    {
        _localScale = transform()->localScale();
        _localScale.x = -1;
        transform()->set_localScale(_localScale);
    }
    _associatedTransform = std::move(tr);
    _currentMate = _associatedTransform->GetComponent<Mate>();
    if (_currentMate != nullptr)
    {
        // The handler is made once and kept, so that StopAnim and OnDestroy unregister the very
        // one that was registered.
        if (_onMateDestroy == nullptr)
            _onMateDestroy = DivivUvozev::Events::RuvovAction::New<&MateSteamSc::OnMateDestroyDelegate>(Ref<MateSteamSc>(this));
        _currentMate->RegisterOnDestroyDelegate(_onMateDestroy);
    }
    UpdatePosition();
    if (_renderer != nullptr)
        _renderer->set_enabled(true);
    gameObject()->SetActive(true);
    if (_anim != nullptr)
        _anim->SetBool(System::String::New("anim"), true);
}

void MateSteamSc::UpdatePosition()
{
    if (_associatedTransform == nullptr || _currentMate == nullptr)
        return;
    const DivivUvozev::Vector3 at = _associatedTransform->position();
    // For steam the flipped object sits at -170 and the other at +170 from the classmate's x plus
    // steamHorzDelta. Tears change the sign, so there the flipped one is at +170.
    const float d = _cry ? -kSteamSide : kSteamSide;
    _currentPos = DivivUvozev::Vector3{at.x + _currentMate->steamHorzDelta + (_flip ? -d : d),
                                       at.y + _currentMate->steamHeightDelta, at.z + kSteamDepth};
    transform()->set_position(_currentPos);
}

void MateSteamSc::OnDestroy()
{
    if (_currentMate != nullptr && _onMateDestroy != nullptr)
        _currentMate->UnregisterOnDestroyDelegate(_onMateDestroy);
    _onMateDestroy = nullptr;
}

void MateSteamSc::StopAnim(bool containersTreatment)
{
    // An inactive object was stopped before. Without this check a second stop would queue it
    // twice, and two classmates could be given the same object.
    if (Ref<MateSteamSc>(this) == nullptr || !gameObject()->activeSelf())
        return;
    if (_currentMate != nullptr && _onMateDestroy != nullptr)
        _currentMate->UnregisterOnDestroyDelegate(_onMateDestroy);
    if (_anim != nullptr)
        _anim->SetBool(System::String::New("anim"), false);
    if (_renderer != nullptr)
        _renderer->set_enabled(false);
    transform()->set_localScale(_initScale);
    gameObject()->SetActive(false);
    // With false the object is only switched off. It stays mapped, and a later Steam for the same
    // transform starts it again.
    if (!containersTreatment)
        return;
    Idle(_cry).push_back(Ref<MateSteamSc>(this));
    if (_associatedTransform != nullptr)
    {
        Unmap(_leftTransformHT, _associatedTransform->GetInstanceID());
        Unmap(_rightTransformHT, _associatedTransform->GetInstanceID());
    }
    _associatedTransform = nullptr;
}

void MateSteamSc::LevelEnded(int32_t, int32_t)
{
    // The loop runs over a copy of each map, so it does not depend on what StopAnim does to the
    // containers. Each object registers this handler; the later runs meet inactive objects, for
    // which StopAnim returns at once.
    for (const SideMap* side : {&_leftTransformHT, &_rightTransformHT})
        for (const auto& [id, steam] : SideMap(*side))
            if (steam != nullptr)
                steam->StopAnim(false);
}

Ref<System::Collections::IEnumerator> MateSteamSc::StopAnimCoro()
{
    co_yield DivivUvozev::WaitForSeconds::New(kSteamStopSeconds);
    StopAnim(true);
}

void MateSteamSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<MateSteamSc>& b)
{
    using S = MateSteamSc;
    // These fields hold running state that Awake, FillPool and StartAnim set, so they are flagged
    // as not serialized.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "MateSteamSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_anim", &S::_anim, kept)
        .Field("_initScale", &S::_initScale, kept)
        .Field("_associatedTransform", &S::_associatedTransform, kept)
        .Field("_currentMate", &S::_currentMate, kept)
        .Field("_cry", &S::_cry, kept)
        .Field("_flip", &S::_flip, kept)
        .Field("_onMateDestroy", &S::_onMateDestroy, kept)
        .Field("_renderer", &S::_renderer, kept)
        .Method<&S::Awake>("Awake")
        .Method<&S::Update>("Update")
        .Method<&S::StartAnim>("StartAnim")
        .Method<&S::StopAnim>("StopAnim")
        .Method<&S::UpdatePosition>("UpdatePosition")
        .Method<&S::LevelEnded>("LevelEnded")
        .Method<&S::OnMateDestroyDelegate>("OnMateDestroyDelegate")
        .Method<&S::StopAnimCoro>("StopAnimCoro")
        .Method<&S::OnDestroy>("OnDestroy");
}
