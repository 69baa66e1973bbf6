#pragma once
// A fixture for tests of the UI script classes: the engine's object model,
// scene and scripting bridge with every internal call registered, the UI
// images registered, and a time manager on a manual clock so that tests step
// frames at a fixed time step, as the player loop would run them.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/Testing/ManualFrameClock.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

class TimeManager;
struct ClassImplementation;

namespace UITesting
{
// The frame step of the tests' clocks: 30 frames a second.
inline constexpr double kFrameStep = 1.0 / 30.0;

// Registers the classes of a test program's own image; run once at start-up.
// Add it before the environment starts (at static initialisation or in main).
using ImageRegistration = void (*)();
void AddTestImageRegistration(ImageRegistration registration);

// Engine classes a test program needs beyond the UI's; before RunUITests.
void AddTestClassImplementations(const std::vector<ClassImplementation>& classes);

// The test program's main: the engine start-up and GoogleTest.
int RunUITests(int argc, char** argv);

// For benchmarks: the engine start-up, the scripting runtime with the UI
// images and the frame's managers, once per process.
void StartUIEnvironment();
// An active game object whose transform is a rect transform, under parent when given.
Ref<DivivUvozev::GameObject> MakeRectGameObject(const char* name, const Ref<DivivUvozev::GameObject>& parent = nullptr);

class UITest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Ref<DivivUvozev::GameObject> NewGameObject(const char* name, bool active = true);
    Ref<DivivUvozev::GameObject> NewRectObject(const char* name, const Ref<DivivUvozev::GameObject>& parent = nullptr)
    {
        return MakeRectGameObject(name, parent);
    }
    void SetParent(const Ref<DivivUvozev::GameObject>& child, const Ref<DivivUvozev::GameObject>& parent);
    // One frame of seconds: the time manager's clocks, then the script frame
    // (updates and coroutine steps).
    void RunFrame(double seconds = kFrameStep);
    void SetTimeScale(float scale);
    size_t ConsoleCount(const std::string& fragment) const { return console->CountOccurrences(fragment); }
    std::string Console() const { return console->Text(); }

    ManualFrameClock clock;
    TimeManager* timeManager = nullptr;
    std::unique_ptr<LogCapture> console;
};

inline Ref<System::String> Str(const char* text) { return System::String::New(text); }
} // namespace UITesting
