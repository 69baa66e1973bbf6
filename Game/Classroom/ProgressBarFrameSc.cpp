/*
 * Builds the progress bars at the start of a level and routes answers to them. Start scans the
 * tagged tables for the types in use, then either keeps the one bar in the scene or copies it once
 * for each further type. Two lookup arrays link table types and bar indexes, and _child and
 * _isFull are indexed by bar. accumulateAnswers relies on all of these, so Start must run first.
 */
#include "Game/Classroom/ProgressBarFrameSc.h"

#include <algorithm>
#include <string>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Classroom/ProgressBarFrontShadow.h"
#include "Game/Classroom/Table.h"
#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using DivivUvozev::Debug;
using DivivUvozev::GameObject;

Ref<System::String> FrameText(const std::string& text) { return System::String::New(text); }

// Guards the fixed arrays of ten: 0 to 9 pass, while -1 and 10 raise the index error.
size_t TableTypeSlot(int32_t tableType)
{
    if (tableType < 0 || tableType >= ProgressBarFrameSc::kTableTypes)
        ScriptRuntime::ThrowIndexOutOfRange();
    return static_cast<size_t>(tableType);
}
} // namespace

void ProgressBarFrameSc::Start()
{
    _gameController = GameController::GetInstance();
    // The scan runs in single-bar mode too, so a tagged object without a Table raises its error in
    // both modes.
    MarkTableTypes();
    if (supportTableTypes)
    {
        BuildBarPerType();
        return;
    }
    // Type 1 stands for every table in this mode; accumulateAnswers relies on the same number.
    _tableTypeToBarIndex[1] = 0;
    _barIndexToTableType[0] = 1;
    _tableTypes = 1;
    _isFull.assign(1, false);
    _child.assign(1, transform()->GetChild(0)->gameObject());
}

void ProgressBarFrameSc::MarkTableTypes()
{
    System::ArrayOf<Ref<GameObject>> tables = GameObject::FindGameObjectsWithTag(FrameText("Table"));
    Debug::Log(FrameText("Tables, length: " + std::to_string(tables.Length())));
    for (size_t i = 0; i < tables.Length(); ++i)
    {
        if (tables[i] == nullptr)
            continue;
        Ref<Table> table = tables[i]->GetComponent<Table>();
        Debug::Log(FrameText(std::to_string(i) + " " + (table == nullptr ? std::string("null") : KitText::Of(table->ToString()))));
        if (table == nullptr)
        {
            Debug::Log(FrameText("Guess what it's null yo"));
            ScriptRuntime::ThrowNullReference();
        }
        // A table without a mate adds no bar, and its type is not range-checked here.
        if (table->GetMate() != nullptr)
            _types[TableTypeSlot(table->tableType)] = true;
    }
}

void ProgressBarFrameSc::BuildBarPerType()
{
    _tableTypes = 0;
    // Bars are numbered by rising table type. With types 2 and 5 in use, type 2 gets bar 0 and
    // type 5 gets bar 1, and _tableTypes ends as 2. Types not in use keep the index 0 in the
    // lookup.
    for (int32_t type = 0; type < kTableTypes; ++type)
        if (_types[static_cast<size_t>(type)])
        {
            _tableTypeToBarIndex[static_cast<size_t>(type)] = _tableTypes;
            _barIndexToTableType[static_cast<size_t>(_tableTypes)] = type;
            ++_tableTypes;
        }
    _isFull.assign(static_cast<size_t>(_tableTypes), false);
    _child.assign(static_cast<size_t>(_tableTypes), nullptr);
    Ref<DivivUvozev::Transform> frame = transform();
    for (int32_t bar = 0; bar < _tableTypes; ++bar)
    {
        // Child 0 of the frame is the bar from the scene; it serves as bar 0 and as the template
        // for the copies.
        Ref<GameObject> barObject = frame->GetChild(0)->gameObject();
        if (bar > 0)
        {
            barObject = DivivUvozev::As<GameObject>(
                DivivUvozev::Object::Instantiate(barObject, frame->position(), frame->rotation()));
            const DivivUvozev::Vector3 at = frame->position();
            // Every copy sits at the frame's place, one unit less in z. The position is set before
            // the copy gets its parent, while the two are still unrelated.
            barObject->transform()->set_position(DivivUvozev::Vector3{at.x, at.y, at.z - 1});
            barObject->transform()->set_parent(frame);
        }
        _child[static_cast<size_t>(bar)] = barObject;
        Ref<ProgressBarFrontShadow> shadow = barObject->GetComponent<ProgressBarFrontShadow>();
        if (shadow == nullptr)
            ScriptRuntime::ThrowNullReference();
        // The shadow gets a number that starts at 1, the bar count and the table type: for types 2
        // and 5 the calls pass (1, 2, 2) and (2, 2, 5).
        shadow->SetType(bar + 1, _tableTypes, _barIndexToTableType[static_cast<size_t>(bar)]);
    }
}

Ref<ProgressBarFront> ProgressBarFrameSc::BarFront(int32_t barIndex)
{
    // Before Start, or when no type is in use, _child is empty and every index is refused.
    if (barIndex < 0 || static_cast<size_t>(barIndex) >= _child.size())
        ScriptRuntime::ThrowIndexOutOfRange();
    // May return null when the child has no front component; accumulateAnswers tests for that.
    return _child[static_cast<size_t>(barIndex)]->transform()->GetChild(kFrontChild)->GetComponent<ProgressBarFront>();
}

void ProgressBarFrameSc::accumulateAnswers(int32_t answers, int32_t tableType)
{
    if (!supportTableTypes)
        tableType = 1;
    const int32_t barIndex = _tableTypeToBarIndex[TableTypeSlot(tableType)];
    Ref<ProgressBarFront> front = BarFront(barIndex);
    if (front == nullptr)
        ScriptRuntime::ThrowNullReference();
    // False means that the bar is not full yet or that the game is not playing; neither can win
    // the level.
    if (!front->accumulateAnswers(answers))
        return;
    _isFull[static_cast<size_t>(barIndex)] = true;
    // With two bars, filling the first changes only its own flag; the level is won when the second
    // is full as well.
    if (std::all_of(_isFull.begin(), _isFull.end(), [](bool full) { return full; }))
        _gameController->WinLevel();
}

// _child holds object references in a native vector, so it is registered through NativeMembers and
// not as a field.
void ProgressBarFrameSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ProgressBarFrameSc>& b)
{
    using F = ProgressBarFrameSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "ProgressBarFrameSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .NativeMembers<&F::_child>()
        .Field("supportTableTypes", &F::supportTableTypes)
        .Field("_tableTypes", &F::_tableTypes, kept)
        .Field("_gameController", &F::_gameController, kept)
        .Method<&F::Start>("Start")
        .Method<&F::accumulateAnswers>("accumulateAnswers");
}
