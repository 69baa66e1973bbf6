#pragma once
// A force over a particle's age, in local or world space, optionally drawn
// anew every step. Its particle work lands with its own change; here is its
// stored form.
#include "Runtime/Core/Math/Rand.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class ForceModule : public ParticleSystemModule
{
public:
    ForceModule() : ParticleSystemModule(false) {}

    MinMaxCurve& GetX() { return x; }
    MinMaxCurve& GetY() { return y; }
    MinMaxCurve& GetZ() { return z; }
    bool GetInWorldSpace() const { return inWorldSpace; }
    bool GetRandomizePerFrame() const { return randomizePerFrame; }

    static const char* GetTypeString() { return "ForceModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Transfer(randomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }

private:
    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    Rand random{0}; // never reseeded
};
