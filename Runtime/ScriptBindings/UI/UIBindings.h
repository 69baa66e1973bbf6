#pragma once
// The natives of RectTransform, Canvas, Font, TextGenerator, CanvasGroup and
// CanvasRenderer.
void RegisterRectTransformBindings();
void RegisterCanvasBindings();
void RegisterFontBindings();
void RegisterTextGeneratorBindings();
void RegisterCanvasGroupBindings();
void RegisterCanvasRendererBindings();

// All of the above.
void RegisterUIInternalCalls();
// Adds them and the UI wrappers' self-test to RegisterAllInternalCalls; call
// before the script runtime starts.
void InstallUIBindings();
