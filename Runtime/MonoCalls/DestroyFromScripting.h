#pragma once
// Destroy and DestroyImmediate for script code.
class Object;

// Later, in the pass after a fixed step or after Update. A delay of 0 or
// less disables the object's behaviours (and those of its direct children's
// game objects) before returning. Refused outside play mode.
void DestroyObjectFromScripting(Object* object, float delay);
void DestroyObjectImmediateFromScripting(Object* object, bool allowDestroyingAssets);
