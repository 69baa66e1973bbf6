#pragma once
// A fixture for the rendering bindings: the script runtime with the engine
// and rendering classes and their natives, the engine's managers, a log
// capture, and helpers that make game objects with cameras the way the
// engine does.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/Camera.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"

namespace RenderingTests
{
// Starts the script runtime once, then makes this test's managers.
void PrepareRenderingScripting();

class RenderingTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A game object with a camera at the position, looking along +z.
    Camera& AddCamera(const char* name, Vector3f position = {0, 0, 0}, float depth = 0);
    Ref<DivivUvozev::Camera> Wrap(Camera& camera);
    size_t ConsoleCount(const std::string& fragment) const { return console->CountOccurrences(fragment); }

    std::unique_ptr<LogCapture> console;
    std::vector<Ruvov::GameObject*> made;
};

inline Ref<System::String> Str(const char* text) { return System::String::New(text); }
} // namespace RenderingTests
