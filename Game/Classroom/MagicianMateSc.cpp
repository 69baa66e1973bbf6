/*
 * Runs the magician's cycle as two chained coroutines: LevelStarted starts FirstCoro, which waits
 * once and starts the endless ShowingUpCoro, and LevelEnded stops both. The trigger methods set
 * _isInCopySession and refill _blockTime, Update runs _blockTime down, and the loop reads both
 * before it lets the magician vanish. _startCoroTime tells the loop whether the next wait away is
 * to be skipped. Hiding switches off the renderer and the collider, not the object.
 */
#include "Game/Classroom/MagicianMateSc.h"

#include "Game/Classroom/CopyPartner.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/SmokeSc.h"
#include "Game/Classroom/Table.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Math/Random.h"

namespace
{
Ref<System::String> MagicianText(const char* text) { return System::String::New(text); }
} // namespace

void MagicianMateSc::Awake() { _mateSc = GetComponent<Mate>(); }

void MagicianMateSc::Start()
{
    DivivUvozev::Random::set_seed(System::DateTime::Now().Millisecond());
    _gameController = GameController::GetInstance();
    _gameController->RegisterLevelStartDelegate(
        GameController::LevelStartDelegate::New<&MagicianMateSc::LevelStarted>(Ref<MagicianMateSc>(this)));
    _gameController->RegisterLevelEndedDelegate(
        GameController::LevelEndedDelegate::New<&MagicianMateSc::LevelEnded>(Ref<MagicianMateSc>(this)));
    Show(false);
    GetAvailableTables();
}

void MagicianMateSc::GetAvailableTables()
{
    // Built afresh on each call; a tagged object without a Table and a blocked table are left out.
    _availableTablesList.clear();
    for (const Ref<DivivUvozev::GameObject>& object : DivivUvozev::GameObject::FindGameObjectsWithTag(MagicianText("Table")))
        if (Ref<Table> table = object == nullptr ? Ref<Table>() : object->GetComponent<Table>();
            table != nullptr && !table->blocked)
            _availableTablesList.push_back(table);
}

void MagicianMateSc::Show(bool shown)
{
    if (Ref<DivivUvozev::Renderer> look = renderer(); look != nullptr)
        look->set_enabled(shown);
    if (Ref<DivivUvozev::Collider2D> body = collider2D(); body != nullptr)
        body->set_enabled(shown);
}

void MagicianMateSc::Update()
{
    // May end slightly below zero, which is why the loop tests for > 0.
    if (_blockTime > 0)
        _blockTime -= DivivUvozev::Time::deltaTime();
}

void MagicianMateSc::LevelStarted(int32_t) { StartCoroutine(MagicianText("FirstCoro")); }

void MagicianMateSc::LevelEnded(int32_t, int32_t)
{
    // Either coroutine may be the one running, depending on whether the first wait is over.
    StopCoroutine(MagicianText("FirstCoro"));
    StopCoroutine(MagicianText("ShowingUpCoro"));
    // The level can end while the magician is away, so its picture is put back.
    if (Ref<DivivUvozev::Renderer> look = renderer(); look != nullptr)
        look->set_enabled(true);
}

void MagicianMateSc::OnTriggerEnter2D(Ref<DivivUvozev::Collider2D> other)
{
    if (!IsCopyPartner(other))
        return;
    _isInCopySession = true;
    // Each stay message refills the hold, so it lapses one second after the last contact. The loop
    // needs both the flag and the hold, so a missing exit message cannot keep the magician in
    // place.
    _blockTime = kCopyHold;
}

void MagicianMateSc::OnTriggerStay2D(Ref<DivivUvozev::Collider2D> other) { OnTriggerEnter2D(other); }

void MagicianMateSc::OnTriggerExit2D(Ref<DivivUvozev::Collider2D> other)
{
    if (IsCopyPartner(other))
        _isInCopySession = false;
}

void MagicianMateSc::ContinueMagician()
{
    // ShowingUpCoro checks this value just for being zero; a non-zero one makes its next pass skip
    // the showingUpInterval wait.
    _startCoroTime = DivivUvozev::Random::Range(kFirstShowMin, _mateSc->showingUpInterval);
}

Ref<System::Collections::IEnumerator> MagicianMateSc::FirstCoro()
{
    Show(false);
    _startCoroTime = DivivUvozev::Random::Range(kFirstShowMin, _mateSc->showingUpInterval);
    co_yield DivivUvozev::WaitForSeconds::New(_startCoroTime);
    // Started by name, so that LevelEnded can stop it by the same name.
    StartCoroutine(MagicianText("ShowingUpCoro"));
}

Ref<System::Collections::IEnumerator> MagicianMateSc::ShowingUpCoro()
{
    for (;;)
    {
        // The magician stays while it is being copied from or carries a power-up, checked again
        // once a second.
        while ((_isInCopySession && _blockTime > 0) || _mateSc->IsPowerUpOnMe())
            co_yield DivivUvozev::WaitForSeconds::New(kBusyRecheck);
        // On the first pass FirstCoro has already hidden the magician, so no smoke appears.
        if (Ref<DivivUvozev::Renderer> look = renderer(); look != nullptr && look->enabled())
            SmokeSc::Smoke(transform()->position());
        // Remembered before leaving, because GetTableWithNoMate offers this table for the return.
        // If the mate has no table now, the earlier one is kept.
        _tmpgo = _mateSc->GetTable();
        if (_tmpgo != nullptr)
            _tmptable = _tmpgo->GetComponent<Table>();
        _mateSc->Unrender();
        Show(false);
        // FirstCoro leaves its random delay here, already waited, so the first pass goes straight
        // on. Later passes find 0 and wait.
        if (_startCoroTime == 0)
            co_yield DivivUvozev::WaitForSeconds::New(_mateSc->showingUpInterval);
        _startCoroTime = 0;
        Ref<Table> table = GetTableWithNoMate();
        // _startCoroTime is 0 by now, so the next pass waits before it tries again and the loop
        // does not spin.
        if (table == nullptr)
            continue;
        table->SetMate(gameObject());
        // The move comes before the second smoke and before Show, so both happen at the new place.
        _mateSc->SetInitialTrasform(table->GetTableInstance());
        SmokeSc::Smoke(transform()->position());
        Show(true);
        co_yield DivivUvozev::WaitForSeconds::New(_mateSc->showUpTime);
    }
}

Ref<Table> MagicianMateSc::GetTableWithNoMate()
{
    _emptyTableList.clear();
    if (_tmptable != nullptr)
        _emptyTableList.push_back(_tmptable);
    // Must stay ahead of the remainder below, which has no meaning for a size of 0. With the
    // single table every draw picks index 0, as 57 % 1 = 0.
    if (_emptyTableList.empty())
        return nullptr;
    const int32_t r = DivivUvozev::Random::Range(0, 100);
    return _emptyTableList[static_cast<size_t>(r) % _emptyTableList.size()];
}

void MagicianMateSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<MagicianMateSc>& b)
{
    using M = MagicianMateSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    // "FirstCoro" and "ShowingUpCoro" are also the texts passed to StartCoroutine and
    // StopCoroutine, so a rename has to change both places.
    b.Name("", "MagicianMateSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .NativeMembers<&M::_emptyTableList, &M::_availableTablesList>()
        .Field("_mateSc", &M::_mateSc, kept)
        .Field("_tmptable", &M::_tmptable, kept)
        .Field("_isInCopySession", &M::_isInCopySession, kept)
        .Field("_tmpgo", &M::_tmpgo, kept)
        .Field("_blockTime", &M::_blockTime, ScriptRuntime::kFieldPrivate)
        .Field("_gameController", &M::_gameController, kept)
        .Field("_startCoroTime", &M::_startCoroTime, kept)
        .Method<&M::Awake>("Awake")
        .Method<&M::Start>("Start")
        .Method<&M::Update>("Update")
        .Method<&M::LevelStarted>("LevelStarted")
        .Method<&M::LevelEnded>("LevelEnded")
        .Method<&M::OnTriggerEnter2D>("OnTriggerEnter2D")
        .Method<&M::OnTriggerStay2D>("OnTriggerStay2D")
        .Method<&M::OnTriggerExit2D>("OnTriggerExit2D")
        .Method<&M::FirstCoro>("FirstCoro")
        .Method<&M::ShowingUpCoro>("ShowingUpCoro")
        .Method<&M::ContinueMagician>("ContinueMagician")
        .Method<&M::IsInCopySession>("IsInCopySession")
        .Method<&M::GetTableWithNoMate>("GetTableWithNoMate");
}
