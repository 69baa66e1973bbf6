#pragma once
// PlayerTableMarkSc: the seat mark, a sprite under the hero's table.
#include <cstdint>

#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"

class PlayerTableMarkSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr DivivUvozev::Vector3 kBelowSeat{0, -90, 10};

    // Places the mark below the seat of that number.
    void SetInitialTransform(int32_t seat);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayerTableMarkSc>& b);
};
