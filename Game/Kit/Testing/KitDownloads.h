#pragma once
// Test support: the shell's download connection for script WWW requests,
// and frames stepped while the calling thread's transfers are pumped.
#include <functional>

#include "Runtime/Player/Testing/TestPlayer.h"

// Once per test: the shell's delegate and request provider, fresh.
void InstallKitDownloads();
// Steps frames of 1/60 s, pumping transfers before each, until the
// condition holds or the wall time is up; answers the condition.
bool StepUntil(TestPlayer& player, const std::function<bool()>& done, double seconds = 10.0);
// Steps frames, pumping, until no transfer has reported for quietMilliseconds
// of wall time: the downloads begun so far have been delivered.
void StepUntilQuiet(TestPlayer& player, int quietMilliseconds = 150);
// Steps this many frames of frameSeconds each, pumping transfers for
// settleMilliseconds of wall time before each (game time runs far ahead of
// the wall, so a frame would otherwise come before the server's answer).
void StepPumping(TestPlayer& player, int frames, double frameSeconds = 1.0 / 60.0, int settleMilliseconds = 0);
