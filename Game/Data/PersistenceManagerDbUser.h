#pragma once
// PersistenceManager::dbUser: the older version's user row as the restore
// reads it: the legacy text id, the social-network id and the last finished
// level.
#include "Game/Data/PersistenceManager.h"

class PersistenceManager::dbUser : public System::Object
{
public:
    String Username() const { return m_Username; }
    void set_Username(String value) { m_Username = std::move(value); }
    String FacebookId() const { return m_FacebookId; }
    void set_FacebookId(String value) { m_FacebookId = std::move(value); }
    int32_t MaxLevel() const { return m_MaxLevel; }
    void set_MaxLevel(int32_t value) { m_MaxLevel = value; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<dbUser>& b);

private:
    String m_Username;
    String m_FacebookId;
    int32_t m_MaxLevel = 0;
};
