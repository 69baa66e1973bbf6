#pragma once
// DivivUvozev.SerializeField: a private field marked with it is serialized.
#include "Platform/ScriptRuntime/Attribute.h"

namespace DivivUvozev
{
class SerializeField : public System::Attribute {};
} // namespace DivivUvozev
