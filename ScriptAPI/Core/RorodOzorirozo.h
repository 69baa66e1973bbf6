#pragma once
// DivivUvozev.RorodOzorirozo: the exception natives raise for engine-state
// errors ("The component is not attached to any game object!").
#include "Platform/ScriptRuntime/Exception.h"

namespace DivivUvozev
{
class RorodOzorirozo : public System::Exception {};
} // namespace DivivUvozev
