// Blocking the interface canvas while a world-space popup is up: the
// scene's blocker found and hidden at start, shown under the canvas with
// the canvas turned into a world-space object, and the overlay restored.
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Screens/UGUIController.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/UI/Canvas.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::RenderMode;
using System::String;

// MakeScene builds the objects by name and starts the controller, then the tests call its static
// methods and look at the blocker and the canvas. The state under test is static, so no test needs
// a reference to the controller itself.
class UGUIControllerTest : public KitPlayerTest
{
protected:
    // The scene's objects, each optional, and the controller started.
    void MakeScene(bool withBlock, bool withCanvas)
    {
        if (withBlock)
            block = GameObject::New(String::New("UGUIBlock"));
        if (withCanvas)
        {
            canvasObject = GameObject::New(String::New("Canvas"));
            canvas = canvasObject->AddComponent<DivivUvozev::Canvas>();
            canvas->set_renderMode(RenderMode::ScreenSpaceOverlay);
            // Away from the origin, so that the move to 0, 0, 0 on blocking can be seen.
            canvasObject->transform()->set_position(DivivUvozev::Vector3{3, 4, 5});
        }
        // Made last, because the controller is not handed the blocker or the canvas: they must
        // exist under their names before the frame below lets it start.
        GameObject::New(String::New("Controller"))->AddComponent<UGUIController>();
        StepFrames(1);
    }
    // Members stay null for the parts a test leaves out of its scene.
    Ref<GameObject> block, canvasObject;
    Ref<DivivUvozev::Canvas> canvas;
};

// The blocker was created active, so finding it inactive after MakeScene shows that the start hid
// it.
TEST_F(UGUIControllerTest, BlockTurnsTheCanvasIntoAWorldObjectAndUnblockRestoresTheOverlay)
{
    MakeScene(true, true);
    EXPECT_EQ(UGUIController::guiBlock, block);
    EXPECT_FALSE(block->activeSelf());
    UGUIController::originalAspect = 0.75f;
    UGUIController::BlockUGUI();
    EXPECT_TRUE(block->activeSelf());
    EXPECT_EQ(block->transform()->parent(), canvasObject->transform());
    EXPECT_EQ(canvas->renderMode(), RenderMode::WorldSpace);
    // Read after the block: the canvas has gone from 3, 4, 5 to the origin.
    const DivivUvozev::Vector3 position = canvasObject->transform()->position();
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(position.z, 0.0f);
    const DivivUvozev::Vector3 scale = canvasObject->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, 1.0f);
    EXPECT_FLOAT_EQ(scale.y, 1.0f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
    UGUIController::UnBlockUGUI();
    EXPECT_FALSE(block->activeSelf());
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceOverlay);
}

// Without a blocker the canvas is left alone even though it is there, so the two calls must leave
// the overlay mode as it was set.
TEST_F(UGUIControllerTest, WithoutBlockerOrCanvasNothingPastTheDoneSteps)
{
    MakeScene(false, true);
    EXPECT_EQ(UGUIController::guiBlock, nullptr);
    UGUIController::BlockUGUI();
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceOverlay);
    UGUIController::UnBlockUGUI();
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceOverlay);
}

// The reverse case: the blocker is switched on and off, but with no canvas to go under it keeps no
// parent.
TEST_F(UGUIControllerTest, BlockerWithoutCanvasIsOnlyShownAndHidden)
{
    MakeScene(true, false);
    UGUIController::BlockUGUI();
    EXPECT_TRUE(block->activeSelf());
    EXPECT_EQ(block->transform()->parent(), nullptr);
    UGUIController::UnBlockUGUI();
    EXPECT_FALSE(block->activeSelf());
}
} // namespace
