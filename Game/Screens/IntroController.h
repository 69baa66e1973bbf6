#pragma once
// IntroController: the intro's page in the game's web view. Here only the
// flag the analytics session reads and clears on a pause.
class IntroController
{
public:
    // The intro's page is showing in the game's web view.
    static inline bool ShowingVideo = false;
};
