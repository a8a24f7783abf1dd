// The status dialog's pure rules: statuses offered by the unanswered calls
// and the inactive right, the next contact a status proposes, the next
// working day.
#include "web/WebStatusRules.h"

#include <gtest/gtest.h>

using namespace szk;

TEST(WebStatusRules, StatusesOffered)
{
    const struct
    {
        const char* code;
        const wchar_t* name;
        const char* options;
        int unanswered;
        bool mayInactive;
        bool takenInStays;
        bool offered;
    } cases[] = {
        {"4", L"Nie odbiera", "0", 0, true, true, true},
        {"4", L"Nie odbiera", "0", 1, true, true, true},
        {"4", L"Nie odbiera", "0", 2, true, true, false},
        {"5", L"Brak kontaktu", "0", 1, true, true, false},
        {"5", L"Brak kontaktu - 3 próby", "0", 2, true, true, true},
        {"3", L"Rezygnacja", "0", 0, false, true, false},
        {"3", L"Rezygnacja", "0", 0, true, true, true},
        {"6", L"Archiwum", "1", 0, true, true, false},
        {"7", L"nie odbiera", "0", 5, true, true, true}, // names compare exactly
        {"2", L"Przyjęty", "0", 0, true, true, false},   // an enrolment's, set by the learner's save
        {"2", L"Przyjęty", "0", 0, true, false, true},   // an enquiry's, an ordinary one
    };
    for (const auto& c : cases)
        EXPECT_EQ(OfferWebStatus(c.code, c.name, c.options, c.unanswered, c.mayInactive, c.takenInStays),
                  c.offered)
            << c.name << " " << c.unanswered;
}

TEST(WebStatusRules, NextContactProposedAndTheNextWorkingDay)
{
    EXPECT_EQ(ProposeNextContact(L"Czeka na kontakt"), NextContactProposal::NextWorkingDay);
    EXPECT_EQ(ProposeNextContact(L"Zainteresowany - kontakt w innym terminie"),
              NextContactProposal::NextWorkingDay);
    EXPECT_EQ(ProposeNextContact(L"Zainteresowany"), NextContactProposal::None);
    EXPECT_EQ(ProposeNextContact(L"Brak kontaktu (3)"), NextContactProposal::None);
    EXPECT_EQ(ProposeNextContact(L"Umówiony"), NextContactProposal::Keep);
    // 2026-12-10 is a Thursday.
    const struct
    {
        int day;
        int next;
    } days[] = {{10, 11}, {11, 14}, {12, 14}, {13, 14}, {14, 15}};
    for (const auto& d : days)
        EXPECT_EQ(NextWorkingDay(wxDateTime(d.day, wxDateTime::Dec, 2026, 16, 30)),
                  wxDateTime(d.next, wxDateTime::Dec, 2026))
            << d.day;
}
