#pragma once
// Registers the natives of Input, Screen, SystemInfo and iPhone (run by
// RegisterAllInternalCalls).
void RegisterInputBindings();
void RegisterScreenBindings();
void RegisterSystemInfoBindings();
