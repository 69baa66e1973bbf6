/*
 * Moves an alien classmate in two halves: TeleportMate hides this object and reassigns the seat at
 * once, then the ShowUpMate coroutine waits out the smoke and shows it again. Start gathers the
 * tables by tag, and the random draw works on that list. _mate carries the classmate from the
 * first half to the second.
 */
#include "Game/Classroom/Alien.h"

#include "Game/Classroom/Mate.h"
#include "Game/Classroom/MateChunksManager.h"
#include "Game/Classroom/MateSteamSc.h"
#include "Game/Classroom/SmokeSc.h"
#include "Game/Classroom/StopSignRedSc.h"
#include "Game/Classroom/Table.h"
#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Math/Random.h"

void Alien::Start()
{
    // Cleared first, so that running Start again does not list a table twice.
    _tables.clear();
    for (const Ref<DivivUvozev::GameObject>& object :
         DivivUvozev::GameObject::FindGameObjectsWithTag(System::String::New("Table")))
        if (object != nullptr)
            _tables.push_back(object->GetComponent<Table>());
}

// Renderer and collider switch together, so a hidden alien does not take part in collisions
// either; a missing one is skipped.
void Alien::Show(bool shown)
{
    if (Ref<DivivUvozev::Renderer> look = renderer(); look != nullptr)
        look->set_enabled(shown);
    if (Ref<DivivUvozev::Collider2D> body = collider2D(); body != nullptr)
        body->set_enabled(shown);
}

// Free tables are collected before the draw, so one draw is enough however many tables are taken.
// With 3 free tables the call is Range(0, 3) and the index must be 0, 1 or 2.
Ref<Table> Alien::GetRandomFreeTable()
{
    std::vector<Ref<Table>> free;
    for (const Ref<Table>& table : _tables)
        if (table != nullptr && table->GetMate() == nullptr)
            free.push_back(table);
    if (free.empty())
        return nullptr;
    return free[static_cast<size_t>(DivivUvozev::Random::Range(0, static_cast<int32_t>(free.size())))];
}

void Alien::TeleportMate(Ref<Mate> mate)
{
    if (mate == nullptr)
        return;
    const std::string name = KitText::Of(mate->gameObject()->name());
    if (name != "alien" && name != "xmasalien")
        return;
    // Drawn before anything is hidden or released, so a full classroom changes nothing. The old
    // table still lists its classmate here, which keeps it out of the draw.
    Ref<Table> table = GetRandomFreeTable();
    if (table == nullptr)
        return;
    Show(false);
    // The position is read before the classmate is placed at the new table, so this smoke rises at
    // the old one.
    SmokeSc::AlienSmoke(mate->transform()->position(), true);
    if (Ref<DivivUvozev::GameObject> old = mate->GetTable(); old != nullptr)
        if (Ref<Table> oldTable = old->GetComponent<Table>(); oldTable != nullptr)
            oldTable->SetMate(nullptr);
    mate->Unrender();
    mate->HideAngryFace();
    // The flag makes the steam stop once: later moves find it set and skip this block.
    if (Ref<MateChunksManager> chunks = mate->GetChunkManager(); chunks != nullptr && !chunks->get_AngryAnimDeactivated())
    {
        MateSteamSc::StopSteam(transform());
        chunks->set_AngryAnimDeactivated(true);
    }
    // The seat is recorded on both sides, table to classmate and classmate to table. The next move
    // reads the classmate's side to find the table it has to free.
    table->SetMate(mate->gameObject());
    mate->SetInitialTrasform(table->GetTableInstance());
    mate->SetTable(table->gameObject());
    // Stored before the coroutine starts, which reads it once its wait is over.
    _mate = mate;
    StartCoroutine(System::String::New("ShowUpMate"));
}

Ref<System::Collections::IEnumerator> Alien::ShowUpMate()
{
    co_yield DivivUvozev::WaitForSeconds::New(SmokeSc::s_smokeTime);
    if (_mate == nullptr)
        co_return;
    // Read after the move, so the second smoke appears at the new table.
    SmokeSc::AlienSmoke(_mate->transform()->position(), false);
    Show(true);
    _mate->ShowAngryFace();
    // The stop sign shows again at the new place for the time it had left.
    if (Ref<StopSignRedSc> sign = _mate->GetMateStopSign(); sign != nullptr && sign->GetCurrentTimer() > 0)
        sign->SetActivateTimer(sign->GetCurrentTimer());
}

void Alien::DescribeScriptClass(ScriptRuntime::ClassBuilder<Alien>& b)
{
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "Alien")
        .Base<DivivUvozev::MonoBehaviour>()
        .NativeMembers<&Alien::_tables>()
        .Field("_mate", &Alien::_mate, kept)
        .Method<&Alien::Start>("Start")
        .Method<&Alien::TeleportMate>("TeleportMate")
        .Method<&Alien::GetRandomFreeTable>("GetRandomFreeTable")
        .Method<&Alien::ShowUpMate>("ShowUpMate");
}
