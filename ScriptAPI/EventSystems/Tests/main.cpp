/*
 * Starts the test program for the event system. It adds the engine classes and bindings that
 * cameras, sprites and physics need, queues the script classes for registration, then leaves
 * control and the exit code to the shared UI test runner.
 */
#include "Runtime/Camera/CameraClasses.h"
#include "Runtime/Renderers/Sprites/SpriteRendererClasses.h"
#include "Runtime/Physics2D/Physics2DClasses.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/ScriptBindings/Physics/PhysicsBindings.h"
#include "Runtime/ScriptBindings/Physics2D/Physics2DBindings.h"
#include "ScriptAPI/EventSystems/Tests/EventTestClasses.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics2D/Physics2DInternalCalls.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"

int main(int argc, char** argv)
{
    // Cameras, sprites and both physics kinds for the physics raycasters.
    for (const auto& classes : {GetCameraClassImplementations(), GetRendererClassImplementations(),
                                GetSpriteRendererClassImplementations(), GetPhysics2DClassImplementations()})
        UITesting::AddTestClassImplementations(classes);
    InstallPhysicsBindings();
    InstallPhysics2DBindings();
    // These pass functions rather than call them, so the classes are registered when the fixture
    // runs them; everything must be queued before RunUITests takes over.
    UITesting::AddTestImageRegistration(&DivivUvozev::RegisterPhysicsClasses);
    UITesting::AddTestImageRegistration(&DivivUvozev::RegisterPhysics2DClasses);
    UITesting::AddTestImageRegistration(&UITesting::RegisterEventTestClasses);
    return UITesting::RunUITests(argc, argv);
}
