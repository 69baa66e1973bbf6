#pragma once
// The script calls that save and restore the main device's world, view and
// projection matrices on the device's own stacks.
#include "Runtime/GfxDevice/MatrixStack.h"

// The device's view, world and projection matrices pushed on their stacks.
void GLPushMatrix();
// The three stacks popped (world, view, projection), then the device's
// view matrix set first (it resets the world matrix), then world, then projection.
void GLPopMatrix();
