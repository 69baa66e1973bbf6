#pragma once
// Registers the natives of the script math types (run by RegisterAllInternalCalls).
void RegisterMathBindings();
