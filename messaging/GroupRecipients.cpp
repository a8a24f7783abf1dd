/*
 * Sorts the rows of an engine answer into recipients offered for a message and those skipped, and
 * lists the skipped ones with the reason. Read fills both lists, and the two display methods read
 * the skipped list through callbacks, so Read has to run first. Separately, it turns learner
 * statuses into translated captions and a caption back into its status code.
 */
#include "messaging/GroupRecipients.h"

#include "controls/TCellListView.h"
#include "core/DomainCodes.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The order here is the order of the captions handed out.
constexpr LearnerStatus kOffered[] = {
    LearnerStatus::Active,   LearnerStatus::StruckOff, LearnerStatus::Expelled, LearnerStatus::Resigned,
    LearnerStatus::Graduate, LearnerStatus::Finished,  LearnerStatus::Leave,    LearnerStatus::Candidate};
// Holds one status more than the offered list, CandidateResigned, so that its caption can still be
// turned into a code.
constexpr LearnerStatus kRecognised[] = {
    LearnerStatus::Active,   LearnerStatus::StruckOff, LearnerStatus::Expelled,
    LearnerStatus::Resigned, LearnerStatus::Graduate,  LearnerStatus::Finished,
    LearnerStatus::Leave,    LearnerStatus::Candidate, LearnerStatus::CandidateResigned};
} // namespace SZK_LOCAL
} // namespace

wxArrayString GroupRecipients::OfferedStatusCaptions()
{
    wxArrayString captions;
    for (LearnerStatus s : SZK_LOCAL::kOffered)
        captions.push_back(wxGetTranslation(StatusRow(s).caption));
    return captions;
}

// Compares translated texts, so the caption must come from the same language as the current one.
// An unknown caption gives 0.
long GroupRecipients::StatusCodeOf(const wxString& caption)
{
    for (LearnerStatus s : SZK_LOCAL::kRecognised)
        if (caption == wxGetTranslation(StatusRow(s).caption))
            return Code(s);
    return 0;
}

// Replaces both lists completely. The contact and consent columns are named by the caller, so one
// reader serves answers with different kinds of contact.
void GroupRecipients::Read(const TEngineQuery& answer, const wxString& contactField,
                           const wxString& consentField)
{
    offered.clear();
    skipped.clear();
    TEngineRecordset rows(answer.GetAnswer());
    // The columns' places looked up once for all rows.
    struct Column
    {
        wxString name;
        int at;
    };
    const auto column = [&rows](const wxString& name) { return Column{name, rows.GetColumnIndex(name)}; };
    const Column client = column("ID_KLIENT"), role = column("ROLA"), surname = column("NAZWISKO"),
                 name = column("IMIE"), contact = column(contactField), consent = column(consentField),
                 reason = column("POWOD"), isOffered = column("OFEROWANY");
    // The group answers name the learner of each row.
    const int learnerSurname = rows.GetColumnIndex("UCZEN_NAZWISKO"),
              learnerName = rows.GetColumnIndex("UCZEN_IMIE");
    // Only a place above 0 is used directly; otherwise the field is asked for by name on every
    // row.
    const auto field = [&rows](const Column& c)
    { return c.at > 0 ? rows.GetFieldAt(c.at) : rows.GetField(c.name); };
    // The row count is the upper limit, reached when nobody is skipped.
    offered.reserve(size_t(rows.GetRowCount()));
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        // Why is only shown for the skipped ones.
        const wxString mark = field(isOffered);
        // Only the exact text "1" offers a row; an empty field, "0" or "11" sends it to the
        // skipped ones.
        const bool offer = mark.length() == 1 && mark[0] == '1';
        // The reference stays valid for the whole pass, as each row adds a single element to one
        // of the lists.
        GroupRecipient& p = (offer ? offered : skipped).emplace_back();
        p.client = StrToLong(field(client));
        p.role = field(role);
        p.surname = field(surname);
        p.name = field(name);
        p.contact = field(contact);
        p.consent = field(consent);
        if (!offer)
            p.reason = field(reason);
        // Needs both columns. In answers without them the learner stays empty.
        if (learnerSurname > 0 && learnerName > 0)
            p.learner = rows.GetFieldAt(learnerSurname) + " " + rows.GetFieldAt(learnerName);
    }
}

void GroupRecipients::ShowSkipped(TCellListView& list) const
{
    // The callback reads the skipped list when it is called and copies nothing beforehand, so this
    // object must outlive its use by the list control.
    list.ShowRows(long(skipped.size()),
                  [this](long row, int column)
                  {
                      // The list may have shrunk since it was shown: after a Read that leaves 2
                      // rows, a request for row 4 gets an empty text.
                      if (row < 0 || size_t(row) >= skipped.size())
                          return wxString();
                      const GroupRecipient& p = skipped[size_t(row)];
                      // The column numbers must match the order of the headings in the caller's
                      // list.
                      switch (column)
                      {
                      case 0:
                          return p.surname;
                      case 1:
                          return p.name;
                      case 2:
                          return p.contact;
                      case 3:
                          return p.reason;
                      default:
                          return wxString();
                      }
                  });
}

// Same as ShowSkipped, with the learner and the role put in front, which moves the surname from
// column 0 to column 2.
void GroupRecipients::ShowSkippedParents(TCellListView& list,
                                         wxString (*roleCaption)(const wxString& role)) const
{
    list.ShowRows(long(skipped.size()),
                  [this, roleCaption](long row, int column)
                  {
                      if (row < 0 || size_t(row) >= skipped.size())
                          return wxString();
                      const GroupRecipient& p = skipped[size_t(row)];
                      switch (column)
                      {
                      case 0:
                          return p.learner;
                      case 1:
                          // The caller's function turns the stored role into display text. It is
                          // called without a test, so it must not be null.
                          return roleCaption(p.role);
                      case 2:
                          return p.surname;
                      case 3:
                          return p.name;
                      case 4:
                          return p.contact;
                      case 5:
                          return p.reason;
                      default:
                          return wxString();
                      }
                  });
}
} // namespace szk
