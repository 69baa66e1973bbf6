#pragma once
// PowerUpManagementSc: the level's power-up schedule, on the object tagged
// "PowerUpManagement". Here only the repair of a power-up found on a
// classmate without its link, and the flag that such a repair happened.
#include "ScriptAPI/Core/MonoBehaviour.h"

class Mate;
class PowerUpSc;

class PowerUpManagementSc : public DivivUvozev::MonoBehaviour
{
public:
    static inline bool unexpectedCaseHappened = false;

    void ReconfigurePowerUp(Ref<Mate> mate, Ref<PowerUpSc> powerUp, Ref<System::String> name);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PowerUpManagementSc>& b);
};
