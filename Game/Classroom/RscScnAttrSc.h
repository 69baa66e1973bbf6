#pragma once
// RscScnAttrSc: the classroom's scene attributes, on the object tagged
// "RscScnAttr": where each table number stands (given by the scene or
// derived once from the chairs) and the view beam's angles toward them.
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"

class RscScnAttrSc : public DivivUvozev::MonoBehaviour
{
public:
    using Vector3 = DivivUvozev::Vector3;
    enum class eStandingTableSide : int32_t
    {
        center = 0,
        left = 1,
        right = 2,
    };

    bool orderAccordingToChairs = false;
    float standingAboveChair = 60;
    System::ArrayOf<Vector3> tableLocation;
    System::ArrayOf<float> beamTableRotationAngle;
    System::ArrayOf<int32_t> beamTableRotationDirection;
    System::ArrayOf<eStandingTableSide> standingTableSide;
    Vector3 _tmpV3{};
    bool _tablesUpdated = false;

    // The spot of the table number; (0, 0, 0) for a number without one.
    Vector3 GetTableLocation(int32_t number);
    void UpdateTableLocations();
    // A number outside 1 to the spot count raises.
    void UpdateTableLocation(Vector3 chairPosition, int32_t number);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RscScnAttrSc>& b);
};
