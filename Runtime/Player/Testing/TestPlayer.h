#pragma once
// Test support: boots the engine from a bundle folder (its Data/mainData) or
// with every manager made from code, steps frames on the manual clock and
// shuts down. One player at a time per process.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TestPlayer
{
public:
    TestPlayer();
    ~TestPlayer(); // shuts down what is still running
    TestPlayer(const TestPlayer&) = delete;
    TestPlayer& operator=(const TestPlayer&) = delete;

    // The start-up order of the player: no-graphics phase, graphics phase,
    // first level. False at the first phase that fails.
    bool BootBundle(const std::string& bundleFolder);
    // The engine without a data file: every manager created from code.
    void BootWithCodeManagers();

    // Frames of frameSeconds each on the manual clock.
    void StepFrames(int count, double frameSeconds = 1.0 / 60.0, bool performRendering = false);
    // Called in each stepped frame after the clock step, before the frame's
    // input step, with the number of frames stepped before it: where a test
    // feeds recorded input. Empty: none.
    void SetFrameInput(std::function<void(uint32_t frame)> input) { m_FrameInput = std::move(input); }
    // PlayerCleanup(true, true); nothing when not booted.
    void Shutdown();
    // Shutdown, answering the warning of the script runtime's stop when script
    // objects were still held from outside it; empty when none was. Needs no
    // other log capture alive.
    std::string ShutdownHeldWarning();
    bool IsBooted() const { return m_Booted; }

private:
    bool m_Booted = false;
    bool m_EngineStarted = false;
    uint32_t m_FramesStepped = 0;
    std::function<void(uint32_t)> m_FrameInput;
};

// What a test bundle holds besides the global managers.
struct TestBundleContents
{
    std::vector<int> omittedManagerClassIDs; // global managers left out of mainData
    std::vector<std::string> gameObjects;    // level 0's root game objects, by name
};

// Writes bundleFolder/Data/mainData (the global managers and level 0) and an
// empty sharedassets0.assets. Starts a temporary engine when none runs (the
// objects are made by the class registry and written by the engine's own
// transfers). False when a file cannot be written.
bool WriteTestBundle(const std::string& bundleFolder, const TestBundleContents& contents = {});
