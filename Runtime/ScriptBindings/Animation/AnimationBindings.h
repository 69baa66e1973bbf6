#pragma once
// The natives of the animation script classes: the animator's parameters
// and states, and the animation event handed to an event's method.

void RegisterAnimationBindings();
// The legacy animation component, its states, script-made events and curves.
void RegisterLegacyAnimationBindings();
// Joins the natives and their self-test to the internal-call registration;
// call before the script runtime starts (with RegisterAnimationClasses after it).
void InstallAnimationBindings();
