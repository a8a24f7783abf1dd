// The persons of a group's recipients answer (MAIL or SMS ODBIORCY_*), as
// the engine split them in one pass: each offered, or skipped with why.
#pragma once
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

namespace szk
{
class TCellListView;
class TEngineQuery;

struct GroupRecipient
{
    long client = 0;
    // The address or the number, and the consent, of the recipient's role;
    // why only for the skipped ones.
    wxString role, surname, name, contact, consent, reason;
    // The learner the recipient is the parent of ("Nazwisko Imię"), when
    // the answer names one.
    wxString learner;
};

class GroupRecipients
{
public:
    // The rows of the answer in place of those held; the contact and the
    // consent from the fields named (E_MAIL and WYS_MAIL, TELEFON2 and WYS_SMS).
    void Read(const TEngineQuery& answer, const wxString& contactField, const wxString& consentField);
    // The skipped ones in place of the list's rows: surname, name, contact
    // and why, read from these rows while the list shows them.
    void ShowSkipped(TCellListView& list) const;
    // The skipped parents in place of the list's rows: the learner, the
    // role's caption (roleCaption), surname, name, contact and why.
    void ShowSkippedParents(TCellListView& list, wxString (*roleCaption)(const wxString& role)) const;

    // The learners' statuses a group message's status list offers, in
    // their order ("Kandydat zrezygnował" is only typed).
    static wxArrayString OfferedStatusCaptions();
    // The status code of a status list's text; 0 for an unknown one.
    static long StatusCodeOf(const wxString& caption);

    const std::vector<GroupRecipient>& Offered() const { return offered; }
    const std::vector<GroupRecipient>& Skipped() const { return skipped; }

private:
    std::vector<GroupRecipient> offered, skipped;
};
} // namespace szk
