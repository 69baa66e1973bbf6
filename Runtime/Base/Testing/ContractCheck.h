#pragma once
// Test helper: while alive, a failed RUVOV_ASSERT throws ContractViolation
// (naming the condition) instead of aborting, so a test can show that a
// broken contract is caught where it is broken. Asserts are checked only in
// Debug and sanitizer builds; tests skip elsewhere.
#include "Runtime/Base/Assert.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

struct ContractViolation : std::logic_error
{
    using std::logic_error::logic_error;
};

class ContractCheck
{
public:
    ContractCheck() : m_Previous(SetAssertionHandler(&Throw)) {}
    ~ContractCheck() { SetAssertionHandler(m_Previous); }
    ContractCheck(const ContractCheck&) = delete;
    ContractCheck& operator=(const ContractCheck&) = delete;

private:
    [[noreturn]] static void Throw(const char* condition, const char*, int) { throw ContractViolation(condition); }

    AssertionHandler m_Previous;
};

// The text of the contract that call breaks; empty (and a test failure) when
// it keeps them all. Use as:
//     if (!kAssertsEnabled) GTEST_SKIP() << kContractsUnchecked;
//     EXPECT_THAT(BrokenContract([&] { table.Get(-1); }), HasSubstr("index >= 0"));
template <typename Call>
std::string BrokenContract(Call&& call)
{
    ContractCheck check;
    try
    {
        call();
    }
    catch (const ContractViolation& violation)
    {
        return violation.what();
    }
    ADD_FAILURE() << "the call broke no contract";
    return {};
}

constexpr const char* kContractsUnchecked = "contracts are checked in Debug and sanitizer builds only";
