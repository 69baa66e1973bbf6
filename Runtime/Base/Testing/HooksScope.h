#pragma once
// Lets a test fill entries of an up-call table for its own length: the table
// as it was comes back when the scope ends.
template<class Table, Table& (*GetTable)()> class HooksScope
{
public:
    HooksScope() : m_Kept(GetTable()) {}
    ~HooksScope() { GetTable() = m_Kept; }
    HooksScope(const HooksScope&) = delete;
    HooksScope& operator=(const HooksScope&) = delete;

    Table& Hooks() { return GetTable(); }

private:
    Table m_Kept;
};
