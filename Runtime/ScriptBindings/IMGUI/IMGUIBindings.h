#pragma once
// Registers the natives of Event, Gizmos and Gradient (run by RegisterAllInternalCalls).
void RegisterEventBindings();
void RegisterGizmosBindings();
void RegisterGradientBindings();
