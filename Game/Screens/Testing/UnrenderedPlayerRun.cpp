/*
 * Plays a bundle in a test player for a set number of frames, with recorded touches as its input
 * and the caller's hooks run between frames. The touches are read before anything starts, so a bad
 * file fails early; the clock is set before the boot and the screen size after it.
 */
#include "Game/Screens/Testing/UnrenderedPlayerRun.h"

#include <vector>

#include "Classes/EngineEntryPoints.h"
#include "Classes/RecordedInputDriver.h"
#include "Classes/RuvovAppController.h"
#include "Game/GameImage.h"
#include "Platform/Application/RecordedInput.h"
#include "Platform/Application/TimeSinceStartup.h"
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"

bool PlayUnrendered(const UnrenderedRun& run, std::string& error)
{
    std::vector<RecordedInputEvent> events;
    RecordedInputError readError;
    if (!run.touchesFile.empty() && !ReadRecordedInputFile(run.touchesFile, events, readError))
    {
        error = DescribeRecordedInputError(run.touchesFile, readError);
        return false;
    }
    InstallPlayerScriptingHooks(&RegisterGameImages);
    TestPlayer player;
    if (run.calendarStartTicks != 0)
        ScriptRuntime::SetCalendarClock(run.calendarStartTicks, &GetTimeSinceStartup);
    if (!player.BootBundle(run.bundleFolder))
    {
        error = "the bundle " + run.bundleFolder + " did not boot";
        return false;
    }
    GetScreenManager().SetScreenSize(float(run.screenWidth), float(run.screenHeight));
    RuvovSetRenderWindowSize(run.screenWidth, run.screenHeight);
    RecordedInputDriver input(std::move(events), &GetPacedFrameSeconds);
    // The callback holds the driver by reference, so frames may be stepped only while this
    // function's locals live.
    player.SetFrameInput([&input](uint32_t frame) {
        input.BetweenFrames(frame);
        input.BeforeFrame(frame);
    });
    for (int frame = 0; frame < run.frames; ++frame)
    {
        // The target rate is asked for anew each frame, so a change by the game counts from the
        // next step. An interval of 2 advances time by 2 / 60, about 0.033 s.
        player.StepFrames(1, DisplayLinkIntervalForTargetFrameRate(GetTargetFrameRate()) / 60.0);
        if (run.afterFrame)
            run.afterFrame(frame + 1);
        // Asked after afterFrame, so that hook has also seen the frame the run stops on.
        if (run.stopWhen && run.stopWhen())
            break;
    }
    // Runs while the player still exists, whether the frames ran out or stopWhen ended them.
    if (run.beforeStop)
        run.beforeStop();
    return true;
}
