#pragma once
// The natives of RectTransform, Canvas, Font, TextGenerator, CanvasGroup and
// CanvasRenderer.
void RegisterRectTransformBindings();
void RegisterCanvasBindings();
void RegisterFontBindings();
void RegisterTextGeneratorBindings();
void RegisterCanvasGroupBindings();
void RegisterCanvasRendererBindings();

// The four lists, then the UI wrappers' self-test (each failure logged by
// name). Run after RegisterAllInternalCalls, before the runtime starts.
void RegisterUIInternalCalls();
