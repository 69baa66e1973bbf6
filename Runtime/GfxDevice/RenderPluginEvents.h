#pragma once
// Native render callbacks of plug-ins, called with an event ID between the
// real device's BeforePluginEvent and AfterPluginEvent.
using RenderPluginCallback = void (*)(int eventID);

// Appends a callback to the table; a callback may register further ones.
void RegisterRenderPluginCallback(RenderPluginCallback callback);
// Empties the table: the engine's graphics stage does at its stop, so no
// callback of one run is called in the next.
void ClearRenderPluginCallbacks();

// When a device exists: each registered callback in order, the table's
// length read again after each call.
void DispatchRenderPluginEvent(int eventID);
