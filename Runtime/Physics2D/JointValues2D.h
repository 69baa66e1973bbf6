#pragma once
// The plain settings records the joint kinds share; angles in degrees,
// speeds in degrees (or units) per second.

struct JointMotor2D
{
    static const char* GetTypeString() { return "JointMotor2D"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_MotorSpeed, "m_MotorSpeed");
        transfer.Transfer(m_MaximumMotorForce, "m_MaximumMotorForce");
    }
    // Speed into [-1e6, 1e6], force into [0, 1e6].
    void Clamp();

    float m_MotorSpeed = 0.0f;
    float m_MaximumMotorForce = 10000.0f;
};

struct JointAngleLimit2D
{
    static const char* GetTypeString() { return "JointAngleLimit2D"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_LowerAngle, "m_LowerAngle");
        transfer.Transfer(m_UpperAngle, "m_UpperAngle");
    }

    float m_LowerAngle = 0.0f;
    float m_UpperAngle = 359.0f;
};

struct JointTranslationLimits2D
{
    static const char* GetTypeString() { return "JointTranslationLimits2D"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_LowerTranslation, "m_LowerTranslation");
        transfer.Transfer(m_UpperTranslation, "m_UpperTranslation");
    }

    float m_LowerTranslation = 0.0f;
    float m_UpperTranslation = 0.0f;
};

struct JointSuspension2D
{
    static const char* GetTypeString() { return "JointSuspension2D"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_DampingRatio, "m_DampingRatio");
        transfer.Transfer(m_Frequency, "m_Frequency");
        transfer.Transfer(m_Angle, "m_Angle");
    }

    float m_DampingRatio = 0.7f;
    float m_Frequency = 2.0f;
    float m_Angle = 90.0f;
};

// Clamps to [low, high]; NaN becomes low.
float ClampJointValue(float value, float low, float high);

// Degrees (and degrees per second) into the library's radians.
inline constexpr float kJointDegreesToRadians = 0.017453292f;
