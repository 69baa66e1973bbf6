#pragma once
// Registers the natives of Event, Gizmos, Gradient, GUIUtility and RectOffset (run by RegisterAllInternalCalls).
void RegisterEventBindings();
void RegisterGizmosBindings();
void RegisterGradientBindings();
void RegisterGUIUtilityBindings();
void RegisterRectOffsetBindings();
