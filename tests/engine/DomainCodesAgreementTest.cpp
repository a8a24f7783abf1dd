// The client's domain codes (core/DomainCodes.h) and the engine's
// (engine/src/core/DomainCodes.h) name the same kinds, transactions and statuses.
#include "core/DomainCodes.h"

#include "../../core/DomainCodes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace szk::engine::test
{
namespace
{

std::set<long long> Codes(engine::KindSet set)
{
    std::set<long long> codes;
    for (engine::ClientKind k : set)
        codes.insert(engine::Code(k));
    return codes;
}

std::set<long long> Codes(::szk::KindSet set)
{
    std::set<long long> codes;
    for (::szk::ClientKind k : set)
        codes.insert(::szk::Code(k));
    return codes;
}

TEST(DomainCodesAgreement, KindSetsAndPersonTransactionsAreTheSame)
{
    EXPECT_EQ(Codes(engine::kLearnerKinds), Codes(::szk::kLearnerKinds));
    EXPECT_EQ(Codes(engine::kStatusHolderKinds), Codes(::szk::kStatusHolderKinds));

    std::map<std::string, long long> engineSide, clientSide;
    for (const engine::PersonTransactionKind& row : engine::kPersonTransactionKinds)
        engineSide[row.transaction] = engine::Code(row.kind);
    for (const ::szk::PersonTransactionRow& row : ::szk::kPersonTransactionKinds)
        clientSide[row.transaction] = ::szk::Code(row.kind);
    EXPECT_EQ(engineSide, clientSide);
    // Every kind a person transaction writes is a person client's.
    for (const auto& [transaction, kind] : engineSide)
        EXPECT_TRUE(engine::Contains(engine::kPersonClientKinds, kind)) << transaction;
}

TEST(DomainCodesAgreement, StatusesHaveTheSameReasonGroupsAndHolders)
{
    for (const ::szk::LearnerStatusRow& row : ::szk::kLearnerStatuses)
    {
        const long code = ::szk::Code(row.status);
        const engine::LearnerStatusRow* known = engine::FindLearnerStatus(code);
        ASSERT_NE(known, nullptr) << code;
        EXPECT_EQ(std::string(known->reasonGroup), std::string(row.reasonGroup)) << code;
        EXPECT_EQ(Codes(known->heldBy), Codes(row.heldBy)) << code;
    }
    // The engine takes a reason only of the groups the client offers.
    for (const engine::LearnerStatusRow& row : engine::kLearnerStatuses)
        if (*row.reasonGroup)
            EXPECT_NE(::szk::FindLearnerStatus(engine::Code(row.status)), nullptr) << row.reasonGroup;
    EXPECT_EQ(engine::ReasonGroupSqlList(), "'ST_SKRESL', 'ST_WYDAL', 'ST_ZREZYG', 'ST_UKON', 'ST_URLOP'");
}

} // namespace
} // namespace szk::engine::test
