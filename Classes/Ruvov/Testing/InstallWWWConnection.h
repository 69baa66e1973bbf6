#pragma once
// Test support: the shell's URL connection beneath WWW for downloads that
// run without the shell's and the engine's start: its classes registered
// (the provider forgotten) and its entry points in the engine's table, as
// those two starts leave them.
void InstallWWWConnection();
