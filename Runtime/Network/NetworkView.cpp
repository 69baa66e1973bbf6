#include "Runtime/Network/NetworkView.h"

void NetworkView::ResetOwnerAndInitialState()
{
    m_OwnerAddress = UNASSIGNED_SYSTEM_ADDRESS;
    m_InitialStateSent.clear();
}

void NetworkView::SetBit(std::vector<bool>& bits, int index, bool value)
{
    if (index < 0)
        return;
    if (std::size_t(index) >= bits.size())
        bits.resize(std::size_t(index) + 1, false);
    bits[std::size_t(index)] = value;
}

void NetworkView::SetInitialStateSent(int scopeIndex, bool sent) { SetBit(m_InitialStateSent, scopeIndex, sent); }
void NetworkView::SetScope(int scopeIndex, bool inScope) { SetBit(m_Scope, scopeIndex, inScope); }

bool NetworkView::GetInitialStateSent(int scopeIndex) const
{
    return scopeIndex >= 0 && std::size_t(scopeIndex) < m_InitialStateSent.size() && m_InitialStateSent[std::size_t(scopeIndex)];
}

bool NetworkView::GetScope(int scopeIndex) const
{
    return scopeIndex >= 0 && std::size_t(scopeIndex) < m_Scope.size() && m_Scope[std::size_t(scopeIndex)];
}
