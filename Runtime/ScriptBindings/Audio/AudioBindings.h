#pragma once
// The natives of the audio script classes: sources, the listener and clips.

void RegisterAudioBindings();
// Joins the natives and their self-test to the internal-call registration;
// call before the script runtime starts (with RegisterAudioClasses after it).
void InstallAudioBindings();
