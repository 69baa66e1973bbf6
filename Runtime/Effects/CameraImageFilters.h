#pragma once
// Each camera's ImageFilters, kept in the camera's filter data and reached
// by the camera's render through the hooks this module installs.
class Camera;
class ImageFilters;

// The camera's chain, made on first use.
ImageFilters& GetCameraImageFilters(Camera& camera);

// Installs the camera's image-filter hooks with the program-wide filter
// state; the uninstall gives both back. Rows of the engine's ordered start-up.
void InstallImageFilters();
void UninstallImageFilters();
