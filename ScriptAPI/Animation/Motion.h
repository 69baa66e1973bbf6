#pragma once
// DivivUvozev.Motion and DivivUvozev.AnimationClip: the script objects of
// what an animator state plays, such as the clips an AnimationInfo names.
#include "ScriptAPI/Core/Object.h"

namespace DivivUvozev
{
class Motion : public Object
{
};

class AnimationClip : public Motion
{
};
} // namespace DivivUvozev
