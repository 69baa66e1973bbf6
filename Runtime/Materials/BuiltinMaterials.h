#pragma once
// The materials the engine makes for itself (the default material and the
// shared internal one) are found again by instance ID while a run lasts.

// The shaders' stop: forgets them, so the next engine start, whose instance
// IDs begin again, makes its own instead of answering whatever object took
// the old number.
void ForgetBuiltinMaterials();
