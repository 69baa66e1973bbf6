#pragma once
// FBShareBtn: the share button. Here only the flag the analytics session
// reads and clears on a pause.
class FBShareBtn
{
public:
    // A share started by the button is in progress.
    static inline bool IsSharing = false;
};
