#pragma once
// Connects this module to script behaviours: the general message handler of
// class 114 (before the message handlers are built) and the coroutine hooks,
// and makes the script calls' state for the engine run; the cleanup ends it.
void InitializeMonoCalls();
void CleanupMonoCalls();
