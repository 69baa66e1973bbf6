#pragma once
// PowerUpSc: a power-up waiting on a classmate, on an object named
// "Powerup-" + its type. Here only what the classmate calls: its type, the
// power-up whose effect started last, and the start of its effect.
#include "ScriptAPI/Core/MonoBehaviour.h"

class Mate;

class PowerUpSc : public DivivUvozev::MonoBehaviour
{
public:
    Ref<Mate> _mateSc;
    Ref<System::String> _type;
    bool picked = false;

    // The power-up whose effect was started last; none before the first.
    static Ref<PowerUpSc> get_activatedPowerUp() { return s_ActivatedPowerUpSc; }
    void ActivatePowerUp();
    void ConfigurePowerUp(Ref<Mate> mate, Ref<System::String> type);

    static void ResetStatics() { s_ActivatedPowerUpSc = nullptr; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PowerUpSc>& b);

private:
    static inline Ref<PowerUpSc> s_ActivatedPowerUpSc;
};
