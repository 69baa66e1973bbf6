#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Physics2D/Collision2D.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Physics2D/Physics2DInternalCalls.h"

namespace DivivUvozev
{
std::vector<std::string> CheckPhysics2DInternalCalls() { return CheckInternalCallLists({Physics2DInternalCalls()}); }

void RegisterPhysics2DClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage(ScriptRuntime::kEngineLibraryName);
    ScriptRuntime::ClassBuilder<ForceMode2D>(image).Name("DivivUvozev", "ForceMode2D");
    ScriptRuntime::RegisterClass<RaycastHit2D>(image);
    ScriptRuntime::RegisterClass<ContactPoint2D>(image);
    ScriptRuntime::RegisterClass<Collision2D>(image);
    ScriptRuntime::RegisterClass<Physics2D>(image);
    ScriptRuntime::RegisterClass<BoxCollider2D>(image);
}
} // namespace DivivUvozev
