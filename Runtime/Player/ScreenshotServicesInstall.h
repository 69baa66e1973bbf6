#pragma once
// Fills the screenshot's services with the render manager's window and
// cameras, the GUI repaint and the overlay canvases; empties them.
void InstallScreenshotServices();
void UninstallScreenshotServices();
