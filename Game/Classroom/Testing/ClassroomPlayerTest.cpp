/*
 * Extends the services bundle with the classroom's seats and managers, and makes a controller by
 * hand for tests that step frames themselves. The base class writes its bundle first; the
 * classroom content is then added and the same folder built again.
 */
#include "Game/Classroom/Testing/ClassroomPlayerTest.h"

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Platform/ScriptRuntime/Runtime.h"

namespace
{
constexpr const char* kClassroomTestImage = "ClassroomPlayerTests.dll";
} // namespace

bool ClassroomPlayerTest::WriteBundle(const std::string& folder)
{
    // The same name is given to AddClassroomManagers below, so the image and the content agree.
    ScriptRuntime::CreateImage(kClassroomTestImage);
    if (!ServicesPlayerTest::WriteBundle(folder))
        return false;
    CopyClassroomSeats(m_Content.Path());
    AddClassroomManagers(m_Content.Path(), kClassroomTestImage);
    std::string output;
    const bool built = BuildKitBundle(m_Content.Path(), folder, output);
    // Reports the build output in the test, while the result still goes back to the caller.
    EXPECT_TRUE(built) << output;
    return built;
}

Ref<GameController> ClassroomPlayerTest::MakeControllerInPlay()
{
    Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::New(System::String::New("GameController"));
    holder->set_tag(System::String::New("GameController"));
    Ref<GameController> controller = holder->AddComponent<GameController>();
    // Disabled before any frame passes, since a disabled component gets no Start; the playing
    // state is then set by hand.
    controller->set_enabled(false);
    controller->_gameState = GameController::GameStateEnum::playing;
    DivivUvozev::GameObject::New(System::String::New("ClassmateInClass"))->set_tag(System::String::New("Mate"));
    return controller;
}
