#pragma once
// Limits on particle speed, per axis or as a magnitude, and how much of the
// excess each step removes. Its particle work lands with its own change;
// here are its stored form and clamps.
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class ClampVelocityModule : public ParticleSystemModule
{
public:
    ClampVelocityModule() : ParticleSystemModule(false) {}

    // dampen within [0, 1]; the four limits not below 0.
    void CheckConsistency();
    MinMaxCurve& GetMagnitude() { return magnitude; }
    float GetDampen() const { return dampen; }
    bool GetSeparateAxis() const { return separateAxis; }
    bool GetInWorldSpace() const { return inWorldSpace; }

    static const char* GetTypeString() { return "ClampVelocityModule"; }
    // The file holds separateAxis before inWorldSpace.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(magnitude, "magnitude");
        transfer.Transfer(separateAxis, "separateAxis");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
        transfer.Transfer(dampen, "dampen");
    }

private:
    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    MinMaxCurve magnitude;
    bool inWorldSpace = false;
    bool separateAxis = false;
    float dampen = 1.0f;
};
