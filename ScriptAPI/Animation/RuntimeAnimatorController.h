#pragma once
// DivivUvozev.RuntimeAnimatorController: what an animator plays, an
// animator controller or an override of one.
#include "ScriptAPI/Core/Object.h"

namespace DivivUvozev
{
class RuntimeAnimatorController : public Object
{
};
} // namespace DivivUvozev
