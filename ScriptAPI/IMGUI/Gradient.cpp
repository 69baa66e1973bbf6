#include "ScriptAPI/IMGUI/Gradient.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(Gradient*)> s_Init{"DivivUvozev.Gradient::Init()"};
InternalCall<void(Gradient*)> s_Cleanup{"DivivUvozev.Gradient::Cleanup()"};

InternalCallSlot* const kSlots[] = {&s_Init, &s_Cleanup};
} // namespace

InternalCallList GradientInternalCalls() { return kSlots; }

Gradient::Gradient() { s_Init(this); }
Gradient::~Gradient() { s_Cleanup(this); }

void Gradient::DescribeScriptClass(ScriptRuntime::ClassBuilder<Gradient>& b) { b.Name("DivivUvozev", "Gradient"); }
} // namespace DivivUvozev
