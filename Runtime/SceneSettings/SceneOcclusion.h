#pragma once
// Joins the level's occlusion classes to our occlusion kit and the renderer
// scene: fills the occlusion services and makes the scene read its baked
// data (tome, renderers, portals) from the current scene settings.
void InstallSceneOcclusion();
