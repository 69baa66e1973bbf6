#pragma once
// DivivUvozev.QualitySettings: the active colour space.
#include "Platform/ScriptRuntime/Registration.h"

namespace DivivUvozev
{
enum class ColorSpace : int32_t { Uninitialized = -1, Gamma = 0, Linear = 1 };

class QualitySettings : public System::Object
{
public:
    // Linear only when the player asks for it and the device renders linear.
    static ColorSpace activeColorSpace();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<QualitySettings>& b);
};
} // namespace DivivUvozev
