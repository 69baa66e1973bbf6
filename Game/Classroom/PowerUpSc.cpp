#include "Game/Classroom/PowerUpSc.h"

#include "Game/Classroom/Mate.h"
#include "Game/Classroom/PowerUpManagementSc.h"
#include "Platform/ScriptRuntime/Registration.h"

void PowerUpSc::ActivatePowerUp()
{
    picked = true;
    s_ActivatedPowerUpSc = Ref<PowerUpSc>(this);
}

void PowerUpSc::ConfigurePowerUp(Ref<Mate> mate, Ref<System::String> type)
{
    _mateSc = std::move(mate);
    _type = std::move(type);
    if (_mateSc != nullptr)
        _mateSc->SetPowerUp(Ref<PowerUpSc>(this));
}

void PowerUpSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<PowerUpSc>& b)
{
    using C = PowerUpSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "PowerUpSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_mateSc", &C::_mateSc, kept)
        .Field("_type", &C::_type)
        .Field("picked", &C::picked, kept)
        .Method<&C::get_activatedPowerUp>("get_activatedPowerUp")
        .Method<&C::ActivatePowerUp>("ActivatePowerUp")
        .Method<&C::ConfigurePowerUp>("ConfigurePowerUp");
}

void PowerUpManagementSc::ReconfigurePowerUp(Ref<Mate> mate, Ref<PowerUpSc> powerUp, Ref<System::String> name)
{
    if (powerUp != nullptr)
        powerUp->ConfigurePowerUp(std::move(mate), std::move(name));
}

void PowerUpManagementSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<PowerUpManagementSc>& b)
{
    b.Name("", "PowerUpManagementSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .StaticField("unexpectedCaseHappened", &PowerUpManagementSc::unexpectedCaseHappened)
        .Method<&PowerUpManagementSc::ReconfigurePowerUp>("ReconfigurePowerUp");
}
