// The debug panel in the player on the services bundle: the lines it keeps
// with their writers, the panel made on first use and kept single, and the
// background's opacity.
#include <string>

#include "Game/Classroom/DebugWindow.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
using DivivUvozev::GameObject;

class DebugWindowTest : public ServicesPlayerTest
{
};

TEST_F(DebugWindowTest, ThePanelKeepsTheLastThirtyLinesWithTheirWriters)
{
    Ref<DivivUvozev::MonoBehaviour> writer =
        GameObject::New(System::String::New("Writer"))->AddComponent<DivivUvozev::MonoBehaviour>();
    DebugWindow::AddLine(System::String::New("nobody's"), nullptr);
    for (int i = 1; i <= 30; ++i)
        DebugWindowExtensions::SayToDebug(writer, System::String::New("line " + std::to_string(i)));
    Ref<DebugWindow> panel = DebugWindow::get_main();
    ASSERT_EQ(panel->lines.size(), 30u);
    // Text and writer sit in two lists matched by index, so both must shrink together; trimming
    // one alone would put the wrong writer on a line.
    ASSERT_EQ(panel->speakers.size(), 30u);
    EXPECT_EQ(panel->LabelOf(0), "Writer says: line 1") << "the oldest went with its writer";
    EXPECT_EQ(panel->LabelOf(29), "Writer says: line 30");
    DebugWindowExtensions::ClearDebugWindow(writer);
    EXPECT_TRUE(panel->lines.empty());
    EXPECT_TRUE(panel->speakers.empty());
    DebugWindow::AddLine(System::String::New("hello"), nullptr);
    EXPECT_EQ(panel->LabelOf(0), "UNKNOWN says: hello");
}

TEST_F(DebugWindowTest, OnePanelIsMadeOnFirstUseAndASecondDestroysItself)
{
    Ref<DebugWindow> panel = DebugWindow::get_main();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject()->name()->ToUTF8(), "DebugWindow");
    EXPECT_EQ(DebugWindow::get_main(), panel);
    Ref<GameObject> second = GameObject::New(System::String::New("Second"));
    // One frame is stepped before the check; the reference then compares equal to null although
    // this variable was never reassigned.
    second->AddComponent<DebugWindow>();
    StepFrames(1);
    EXPECT_EQ(second, nullptr) << "destroyed at wake-up";
    EXPECT_EQ(DebugWindow::get_main(), panel);
}

TEST_F(DebugWindowTest, TheBackgroundOpacityIsCountedIn256thsUpToFullyOpaque)
{
    // The fraction is dropped after multiplying by 256: 0.1 gives 25.6, so 25, and 0.999 gives
    // 255.744, so 255. An opacity of 1 would give 256, which has to be held at 255 for an alpha of
    // 1.
    const std::pair<float, float> cases[] = {{0, 0}, {0.5f, 128.0f / 255}, {0.999f, 255.0f / 255}, {1, 1}, {0.1f, 25.0f / 255}};
    for (const auto& [opacity, alpha] : cases)
        EXPECT_FLOAT_EQ(DebugWindow::BackgroundAlpha(opacity), alpha) << opacity;
}
} // namespace
