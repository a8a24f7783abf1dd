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

struct MailRecipient
{
    std::int64_t client = 0;
    char role = 'U';
    std::string surname, name, address, consent;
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
};

// The persons of a group of one status (and recruitment), or their parents,
// each classified once; in the order of surnames.
std::vector<MailRecipient> GroupRecipients(Context& ctx, const GroupFilter& filter);
// One person in one role; client 0 when there is no such person.
MailRecipient PersonRecipient(Context& ctx, std::int64_t client, char role);

} // namespace szk::engine
