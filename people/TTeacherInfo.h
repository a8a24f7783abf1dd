// The active teacher record of a person and the teacher's list of the
// directions and groups the teacher teaches in. Lives for one operation.
#pragma once
#include "core/TEngineQuery.h"

namespace szk
{
class TTeacherInfo
{
public:
    // False, after a message, when the person has no active teacher.
    bool FindActiveByPerson(long personId);
    // 0 keeps the client id found or loaded before.
    bool LoadClient(long clientId);
    // True with an empty list answer when the teacher has no list yet.
    bool LoadSchoolList();

    long GetClientId() const { return clientId; }
    long GetPersonId() const { return personId; }
    long GetStatus() const { return status; }
    long GetSchoolListId() const { return schoolListId; }
    // The client's change counter as read by LoadClient.
    wxString GetChangeCounter() const { return client.GetField("ZMIANA_NR"); }
    // The list answer; its rows carry ID_KATEGORIA.
    TEngineQuery& GetSchoolList() { return schoolList; }

private:
    long clientId = 0;
    long personId = 0;
    long status = 0;
    long schoolListId = 0;
    TEngineQuery client;
    TEngineQuery schoolList;
};
} // namespace szk
