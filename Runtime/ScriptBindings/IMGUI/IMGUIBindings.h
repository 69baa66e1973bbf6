#pragma once
// Registers the natives of Event, Gizmos, Gradient and RectOffset (run by RegisterAllInternalCalls).
void RegisterEventBindings();
void RegisterGizmosBindings();
void RegisterGradientBindings();
void RegisterRectOffsetBindings();
