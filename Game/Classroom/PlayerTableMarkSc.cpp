/*
 * Sets the mark's position from a seat number plus a fixed offset: a seat at (100, 200, 0) puts
 * the mark at (100, 110, 10).
 */
#include "Game/Classroom/PlayerTableMarkSc.h"

#include "Game/Classroom/Table.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Transform.h"

void PlayerTableMarkSc::SetInitialTransform(int32_t seat)
{
    transform()->set_position(Table::GetXYZPosition(seat) + kBelowSeat);
}

void PlayerTableMarkSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<PlayerTableMarkSc>& b)
{
    b.Name("", "PlayerTableMarkSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&PlayerTableMarkSc::SetInitialTransform>("SetInitialTransform");
}
