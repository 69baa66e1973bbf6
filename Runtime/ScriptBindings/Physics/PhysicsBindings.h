#pragma once
// The natives of DivivUvozev.Physics. There is no 3D physics scene in this
// build yet, so every ray misses: Raycast answers false and RaycastAll an
// empty array.
void RegisterPhysicsBindings();
// Joins the natives and their self-test to the internal-call registration.
void InstallPhysicsBindings();
