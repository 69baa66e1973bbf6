/*
 * Joins the slot lists of the 2D physics natives for the self-test and puts the 2D physics types
 * into the engine image. The two functions don't depend on each other: the check reads slot lists,
 * while registration works through class descriptions.
 */
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Physics2D/Collision2D.h"
#include "ScriptAPI/Physics2D/Joint2D.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Physics2D/Physics2DInternalCalls.h"

namespace DivivUvozev
{
std::vector<std::string> CheckPhysics2DInternalCalls() { return CheckInternalCallLists({Physics2DInternalCalls(), Joint2DInternalCalls()}); }

void RegisterPhysics2DClasses()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<ForceMode2D>()->registered)
        return;
    // Reached on the first run only; the return above keeps a later call from describing the same
    // classes a second time.
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage(ScriptRuntime::kEngineLibraryName);
    // The guard tests this class's registered flag, so ForceMode2D has to stay among the classes
    // registered here.
    ScriptRuntime::ClassBuilder<ForceMode2D>(image).Name("DivivUvozev", "ForceMode2D");
    ScriptRuntime::RegisterClass<RaycastHit2D>(image);
    ScriptRuntime::RegisterClass<ContactPoint2D>(image);
    ScriptRuntime::RegisterClass<Collision2D>(image);
    ScriptRuntime::RegisterClass<Physics2D>(image);
    ScriptRuntime::RegisterClass<BoxCollider2D>(image);
    ScriptRuntime::RegisterClass<Joint2D>(image);
    ScriptRuntime::RegisterClass<AnchoredJoint2D>(image);
    ScriptRuntime::RegisterClass<DistanceJoint2D>(image);
    ScriptRuntime::RegisterClass<HingeJoint2D>(image);
    ScriptRuntime::RegisterClass<SliderJoint2D>(image);
    ScriptRuntime::RegisterClass<SpringJoint2D>(image);
    ScriptRuntime::RegisterClass<WheelJoint2D>(image);
}
} // namespace DivivUvozev
