#pragma once
// The natives of the particle system's script class.

void RegisterParticleSystemBindings();
// Joins the natives and their self-test to the internal-call registration;
// call before the script runtime starts.
void InstallParticleSystemBindings();
