#pragma once
// The shell-wide presentation state of the system interstitials; the shell's
// services hold it (ShellServices).

enum class InterstitialState
{
    Idle = 0,
    Shown = 1,          // presentation requested
    MainViewHidden = 2, // the engine's main view disappeared behind the ad
};

InterstitialState& ShellInterstitialState();
