#pragma once
// The natives of the immediate-mode GUI's script classes (run by
// RegisterAllInternalCalls), which also has the GUI classes registered
// with the engine image.
void RegisterIMGUIBindings();
void RegisterEventBindings();
void RegisterGizmosBindings();
void RegisterGradientBindings();
void RegisterGUIBindings();
void RegisterGUIClipBindings();
void RegisterGUIStyleBindings();
void RegisterGUIUtilityBindings();
void RegisterGUIWindowBindings();
void RegisterRectOffsetBindings();
