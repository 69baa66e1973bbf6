#pragma once
// Connects this module to script behaviours: the general message handler of
// class 114 (before the message handlers are built) and the coroutine hooks.
void InitializeMonoCalls();
