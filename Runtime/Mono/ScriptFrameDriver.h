#pragma once
// One frame of script calls in the player loop's order, for tests and tools
// until the player loop drives them: start calls, each fixed step with its
// delayed calls, Update, LateUpdate, OnGUI, end of frame.
void RunScriptFrame(int fixedSteps = 1);
