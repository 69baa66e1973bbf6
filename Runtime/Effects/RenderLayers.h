#pragma once
// The camera render step's layers after the scene: flares before the object
// callbacks, the GUI layer after the image filters. A row of the engine's ordered start-up installs them;
// its stop also forgets the GUI texts' fallback font found for the run.
void InstallRenderLayers();
void UninstallRenderLayers();
