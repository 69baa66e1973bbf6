/*
 * Boxes floats and doubles and lets the engine's script conversion write them, so their digits do
 * not come from std::to_string as those of integers do.
 */
#include "Game/Kit/KitText.h"

#include "Platform/ScriptRuntime/Boxed.h"
#include "ScriptAPI/Core/Debug.h"

namespace KitText
{
std::string Of(float value) { return DivivUvozev::ScriptToString(ScriptRuntime::Box(value))->ToUTF8(); }
std::string Of(double value) { return DivivUvozev::ScriptToString(ScriptRuntime::Box(value))->ToUTF8(); }
} // namespace KitText
