// Persons as e-mail recipients: a pupil (role U), the father (O) or the
// mother (M), with the address and consent of the person's own records.
#pragma once

#include "messaging/MailRules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace szk::engine
{

class Context;
class Request;

struct MailRecipient
{
    std::int64_t client = 0;
    char role = 'U';
    std::string surname, name, address, consent;
    // The learner (or resident) the person is, or is the parent of.
    std::string childSurname, childName;
    Reach reach = Reach::NoAddress;
    std::string label() const; // "Nazwisko Imię <adres>"
};

struct GroupFilter
{
    std::int64_t group = 0, status = 1, recruitment = 0;
    bool parents = false;
    // The residents of an accommodation element and its sub-elements in
    // place of the pupils of a group.
    bool residents = false;
    // The day of the last status change ("YYYY-MM-DD") compared by the SQL
    // operator; no condition when empty.
    std::string changeDay;
    const char* comparison = "=";
};

// The learners of every kind of a group of one status (and recruitment), or
// their parents, each classified once; in the order of surnames.
std::vector<MailRecipient> GroupRecipients(Context& ctx, const GroupFilter& filter);
// The status-change condition of the request's DATA_ZMIANY_STATUSU (a day)
// and POROWNANIE ("=" when absent) into the filter; a bad one is refused.
void ReadStatusChangeCondition(const Request& req, GroupFilter& filter);
// One person in one role; client 0 when there is no such person.
MailRecipient PersonRecipient(Context& ctx, std::int64_t client, char role);

} // namespace szk::engine
