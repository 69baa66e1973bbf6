/*
 * Passes touches on a chair to its table and answers lookups of chairs by number. Awake files the
 * chair in the shared map, Start picks the table and registers the chair with it, and from then on
 * the touch methods only forward.
 */
#include "Game/Classroom/ChairSc.h"

#include "Game/Classroom/Table.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

void ChairSc::Awake()
{
    if (ChairInClass > 0)
        s_ChairDict[ChairInClass] = Ref<ChairSc>(this);
}

void ChairSc::OnDestroy()
{
    // The entry is blanked, not erased, so the number stays in the map with a null chair.
    if (ChairInClass > 0)
        s_ChairDict[ChairInClass] = nullptr;
}

void ChairSc::Start()
{
    Ref<DivivUvozev::Transform> parent = transform()->parent();
    Ref<Table> underTable = parent == nullptr ? Ref<Table>() : parent->GetComponent<Table>();
    // A table on the parent wins and its number overwrites the chair's own; otherwise the number
    // set beforehand picks the table.
    if (underTable == nullptr)
        _tableSc = Table::GetByIdInClass(ChairInClass);
    else
    {
        _tableSc = underTable;
        ChairInClass = underTable->GetTableInstance();
    }
    if (_tableSc != nullptr)
        _tableSc->RegisterChair(Ref<ChairSc>(this));
}

void ChairSc::TouchedDown()
{
    // Without a table the touch is dropped.
    if (_tableSc != nullptr)
        _tableSc->MyChairMouseDown();
}

void ChairSc::TouchedUp()
{
    if (_tableSc != nullptr)
        _tableSc->MyChairMouseUp();
}

Ref<ChairSc> ChairSc::GetChairInClass(int32_t id)
{
    // Uses find, since indexing the map would add an empty entry for each unknown number asked
    // for.
    const auto found = s_ChairDict.find(id);
    return found == s_ChairDict.end() || found->second == nullptr ? Ref<ChairSc>() : found->second;
}

void ChairSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ChairSc>& b)
{
    using C = ChairSc;
    b.Name("", "ChairSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("ChairInClass", &C::ChairInClass)
        .Field("_tableSc", &C::_tableSc, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::Awake>("Awake")
        .Method<&C::Start>("Start")
        .Method<&C::OnDestroy>("OnDestroy")
        .Method<&C::OnMouseDown>("OnMouseDown")
        .Method<&C::OnMouseUp>("OnMouseUp")
        .Method<&C::TouchedDown>("TouchedDown")
        .Method<&C::TouchedUp>("TouchedUp")
        .Method<&C::GetChairInClass>("GetChairInClass");
}
