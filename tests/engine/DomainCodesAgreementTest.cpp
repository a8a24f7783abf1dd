// The client's domain codes (core/DomainCodes.h) and the engine's
// (engine/src/core/DomainCodes.h) name the same kinds, transactions and statuses.
#include "core/DomainCodes.h"

#include "../../core/DomainCodes.h"

#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
    EXPECT_EQ(Codes(engine::kGroupReportKinds), Codes(::szk::kGroupReportKinds));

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

// The bare kind lists found under the folder: a query spelling a kind set as
// a number list ("TYP IN (3, 6") or a kind array of numbers ("Kinds[] =
// {3,"). PRAWA.TYP, a rights list's kind and no client kind, is left to its
// queries, and a curriculum's block kinds are no client kinds either.
std::vector<std::string> BareKindLists(const std::filesystem::path& folder, std::size_t& files)
{
    namespace fs = std::filesystem;
    static const std::regex bare(R"re(TYP IN \(\s*[0-9]|Kinds?\[\] = \{\s*[0-9])re");
    std::vector<std::string> found;
    for (const fs::directory_entry& f : fs::recursive_directory_iterator(folder))
    {
        const std::string ext = f.path().extension().string();
        if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        ++files;
        std::ifstream in(f.path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            if (!std::regex_search(lines[i], bare) || lines[i].find("BlockKinds") != std::string::npos)
                continue;
            // The statement's lines up to this one: a rights list's query
            // names PRAWA.
            std::string statement;
            for (std::size_t j = i >= 3 ? i - 3 : 0; j <= i; ++j)
                statement += lines[j];
            if (statement.find("PRAWA") == std::string::npos)
                found.push_back(f.path().filename().string() + ":" + std::to_string(i + 1) + ": " + lines[i]);
        }
    }
    return found;
}

std::string Listed(const std::vector<std::string>& lines)
{
    std::ostringstream list;
    for (const std::string& line : lines)
        list << line << "\n";
    return list.str();
}

// The engine's queries name their sets of client kinds.
TEST(DomainCodesAgreement, NoEngineQuerySpellsKindsAsNumbers)
{
    std::size_t files = 0;
    const std::vector<std::string> found =
        BareKindLists(std::filesystem::path(SZK_SOURCE_DIR) / "engine" / "src", files);
    ASSERT_GT(files, 100u) << "the engine's sources were not found under " << SZK_SOURCE_DIR;
    EXPECT_TRUE(found.empty()) << Listed(found);
}

// So do the client's commands, in every folder of its layers.
TEST(DomainCodesAgreement, NoClientCommandSpellsKindsAsNumbers)
{
    namespace fs = std::filesystem;
    std::ifstream layers(fs::path(SZK_SOURCE_DIR) / "scripts" / "layers.txt");
    std::vector<std::string> found;
    std::size_t files = 0;
    for (std::string line; std::getline(layers, line);)
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        for (std::string folder; words >> folder;)
            if (folder != "engine" && fs::is_directory(fs::path(SZK_SOURCE_DIR) / folder))
                for (std::string& bare : BareKindLists(fs::path(SZK_SOURCE_DIR) / folder, files))
                    found.push_back(folder + "/" + bare);
    }
    ASSERT_GT(files, 500u) << "the client's sources were not found under " << SZK_SOURCE_DIR;
    EXPECT_TRUE(found.empty()) << Listed(found);
}

} // namespace
} // namespace szk::engine::test
