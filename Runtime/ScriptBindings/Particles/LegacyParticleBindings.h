#pragma once
// The natives of the legacy particle components' script classes.

void RegisterLegacyParticleBindings();
// Joins the natives and their self-test to the internal-call registration;
// call before the script runtime starts.
void InstallLegacyParticleBindings();
