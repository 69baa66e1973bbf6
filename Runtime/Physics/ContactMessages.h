#pragma once
// The three report objects the manager installs in the main scene. During
// the kit's step they only append records to the manager's lists; the
// manager sends the messages afterwards (PhysicsManager::ProcessRecordedReports).
#include <vector>

#include "Platform/PhysicsKit/ContactReport.h"
#include "Runtime/Physics/ContactRecords.h"

class TriggerMessage : public PhysicsKit::UserTriggerReport
{
public:
    explicit TriggerMessage(std::vector<TriggerRecord>& records) : m_Records(records) {}
    void OnTrigger(PhysicsKit::Shape& triggerShape, PhysicsKit::Shape& otherShape, uint32_t status) override;

private:
    std::vector<TriggerRecord>& m_Records;
};

class ContactMessage : public PhysicsKit::UserContactReport
{
public:
    explicit ContactMessage(ContactRecordList& records) : m_Records(records) {}
    void OnContactNotify(const PhysicsKit::ContactPair& pair, uint32_t events) override;

private:
    ContactRecordList& m_Records;
};

class BrokenJointMessage : public PhysicsKit::UserNotify
{
public:
    explicit BrokenJointMessage(std::vector<JointBreakRecord>& records) : m_Records(records) {}
    // The joint's user data is its joint component, or null.
    bool OnJointBreak(float breakingForce, void* jointUserData) override;

private:
    std::vector<JointBreakRecord>& m_Records;
};
