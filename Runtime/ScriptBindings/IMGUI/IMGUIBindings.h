#pragma once
// Registers the natives of Event, Gizmos, Gradient, GUI, GUIClip, GUIUtility and RectOffset (run by RegisterAllInternalCalls).
void RegisterEventBindings();
void RegisterGizmosBindings();
void RegisterGradientBindings();
void RegisterGUIBindings();
void RegisterGUIClipBindings();
void RegisterGUIUtilityBindings();
void RegisterRectOffsetBindings();
