/*
 * Answers where a table stands, working the spots out from the chairs on the first request if the
 * scene asks for that. GetTableLocation calls UpdateTableLocations, which does its work once and
 * passes each chair to UpdateTableLocation. Code that reads tableLocation directly must call
 * UpdateTableLocations first.
 */
#include "Game/Classroom/RscScnAttrSc.h"

#include "Game/Classroom/ChairSc.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
// The chair on the object, when it has one.
Ref<ChairSc> ChairOf(const Ref<DivivUvozev::GameObject>& holder)
{
    return holder == nullptr ? Ref<ChairSc>() : holder->GetComponent<ChairSc>();
}
} // namespace

DivivUvozev::Vector3 RscScnAttrSc::GetTableLocation(int32_t number)
{
    UpdateTableLocations();
    // Table numbers start at 1, so number 1 reads slot 0.
    if (number < 1 || tableLocation.IsNull() || static_cast<size_t>(number) > tableLocation.Length())
        return {};
    return tableLocation[static_cast<size_t>(number - 1)];
}

void RscScnAttrSc::UpdateTableLocations()
{
    if (_tablesUpdated)
        return;
    // Set before the work starts, so there is a single attempt: chairs that move or appear later
    // do not change the spots.
    _tablesUpdated = true;
    // Without the option, the list given by the scene stays as it is.
    if (!orderAccordingToChairs)
        return;
    tableLocation = System::ArrayOf<Vector3>::New(10);
    for (const Ref<DivivUvozev::GameObject>& chair : DivivUvozev::GameObject::FindGameObjectsWithTag(System::String::New("Chair")))
        if (Ref<ChairSc> chairSc = ChairOf(chair); chairSc != nullptr)
            UpdateTableLocation(chair->transform()->position(), chairSc->ChairInClass);
    // The player's chair comes last, so its spot stands if another chair has the same number.
    Ref<DivivUvozev::GameObject> playerChair = DivivUvozev::GameObject::FindWithTag(System::String::New("PlayerChair"));
    if (Ref<ChairSc> chairSc = ChairOf(playerChair); chairSc != nullptr)
        UpdateTableLocation(playerChair->transform()->position(), chairSc->ChairInClass);
}

void RscScnAttrSc::UpdateTableLocation(Vector3 chairPosition, int32_t number)
{
    // With standingAboveChair at 60, a chair at (100, 20, 0) gives the spot (100, 80, 2).
    _tmpV3 = Vector3{chairPosition.x, chairPosition.y + standingAboveChair, chairPosition.z + 2};
    // Tested before the subtraction, since a negative index would turn into a huge one when cast
    // to size_t.
    if (number < 1)
        ScriptRuntime::ThrowIndexOutOfRange();
    tableLocation[static_cast<size_t>(number - 1)] = _tmpV3;
}

void RscScnAttrSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<RscScnAttrSc>& b)
{
    using C = RscScnAttrSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "RscScnAttrSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("orderAccordingToChairs", &C::orderAccordingToChairs)
        .Field("standingAboveChair", &C::standingAboveChair)
        .Field("tableLocation", &C::tableLocation)
        .Field("beamTableRotationAngle", &C::beamTableRotationAngle)
        .Field("beamTableRotationDirection", &C::beamTableRotationDirection)
        .Field("standingTableSide", &C::standingTableSide)
        .Field("_tmpV3", &C::_tmpV3, kept)
        .Field("_tablesUpdated", &C::_tablesUpdated, kept)
        .Method<&C::GetTableLocation>("GetTableLocation")
        .Method<&C::UpdateTableLocations>("UpdateTableLocations")
        .Method<&C::UpdateTableLocation>("UpdateTableLocation");
}
