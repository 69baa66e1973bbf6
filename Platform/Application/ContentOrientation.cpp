/*
 * Gets and sets the one shared orientation number, stored exactly as given.
 */
#include "Platform/Application/ContentOrientation.h"

int RuvovCurrentOrientation() { return GetContentOrientationState().orientation; }
void SetRuvovCurrentOrientation(int orientation) { GetContentOrientationState().orientation = orientation; }
