#pragma once
// IntroController: the intro's page in the game's web view. Here only the
// flags the analytics session and the popups read.
class IntroController
{
public:
    // The intro's page is showing in the game's web view.
    static inline bool ShowingVideo = false;
    // The intro holds the level's popups until it has started.
    static inline bool WaitingOnStart = false;
};
