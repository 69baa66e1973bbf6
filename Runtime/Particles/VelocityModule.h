#pragma once
// Extra velocity over a particle's age, in local or world space. Its
// particle work lands with its own change; here is its stored form.
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class VelocityModule : public ParticleSystemModule
{
public:
    VelocityModule() : ParticleSystemModule(false) {}

    MinMaxCurve& GetX() { return x; }
    MinMaxCurve& GetY() { return y; }
    MinMaxCurve& GetZ() { return z; }
    bool GetInWorldSpace() const { return inWorldSpace; }

    static const char* GetTypeString() { return "VelocityModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
    }

private:
    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
};
