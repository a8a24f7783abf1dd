/*
 * Sends one SMS text to the ticked members of a group, to their parents or to residents, as the
 * kind given at construction decides. Load asks the engine for the recipients and fills the
 * offered and skipped lists; changing a filter just enables the refresh tool, which runs Load
 * again. Send works on the recipients read last, pairing them with the ticks by row number. It
 * first asks the engine whether anyone can be reached, then sends and shows the results.
 */
#include "messaging/TFSmsGrupa.h"
#include "controls/SessionDatePicker.h"

#include "controls/TCellListView.h"
#include "controls/TCheckListView.h"
#include "controls/TFLogList.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DomainCodes.h"
#include "core/LoadRecruitmentLists.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "core/TextHelpers.h"
#include "messaging/GroupRecipientsBook.h"
#include "messaging/StatusChangeDayRow.h"
#include "messaging/TPSmsTresc.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
// Active has to stay first: the constructor selects entry 0, and Load takes status 0 as Active, so
// the box and the first list agree.
constexpr LearnerStatus kSmsResidentOffered[] = {LearnerStatus::Active, LearnerStatus::StruckOff,
                                                 LearnerStatus::Resigned, LearnerStatus::Candidate};

namespace SZK_LOCAL
{
// Turns the engine's role code into the caption shown in the lists; a role other than the two
// known ones gives an empty cell.
wxString ParentCaption(const wxString& role)
{
    return role == "MATKA" ? _(L"Matka") : role == "OJCIEC" ? _(L"Ojciec") : wxString();
}
} // namespace SZK_LOCAL
} // namespace

TFSmsGrupa::TFSmsGrupa(wxWindow* parent, Kind kind)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      kind(kind)
{
    SetTitle(kind == Kind::Parents     ? _(L"Grupa - wysyłanie wiadomości SMS do rodziców")
             : kind == Kind::Residents ? _(L"Wysyłanie SMS dla grupy mieszkańców")
                                       : _(L"Wysyłanie SMS dla grupy"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The flag follows the same condition as LoadSettings in Load, so the two have to be changed
    // together.
    text = new TPSmsTresc(this, kind == Kind::Persons);
    top->Add(text, 0, wxEXPAND);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Wybór osób"));
    wxWindow* boxWindow = box->GetStaticBox();
    auto* filters = new wxBoxSizer(wxHORIZONTAL);
    filters->Add(new wxStaticText(boxWindow, wxID_ANY, _(L"Status")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    statusChoice = new wxComboBox(boxWindow, ID_STATUS, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0,
                                  nullptr, wxCB_DROPDOWN);
    if (kind == Kind::Residents)
        for (LearnerStatus s : kSmsResidentOffered)
            statusChoice->Append(wxGetTranslation(StatusRow(s).caption));
    else
        statusChoice->Append(GroupRecipients::OfferedStatusCaptions());
    statusChoice->SetSelection(0);
    filters->Add(statusChoice, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 20);
    // Residents have no recruitment, so the box is not made for them and OnRefresh tests the
    // pointer before using it.
    if (kind != Kind::Residents)
    {
        filters->Add(new wxStaticText(boxWindow, wxID_ANY, _(L"Nabór")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                     5);
        recruitmentChoice = new wxComboBox(boxWindow, ID_RECRUITMENT, wxEmptyString, wxDefaultPosition,
                                           wxSize(250, -1), 0, nullptr, wxCB_DROPDOWN);
        // Items are added in the order of RecruitmentChoices because OnRefresh turns the selected
        // position back into an id through the same list.
        for (const wxString& item : RecruitmentChoices)
            recruitmentChoice->Append(ChoiceItemText(item));
        filters->Add(recruitmentChoice, 0, wxALIGN_CENTER_VERTICAL);
    }
    box->Add(filters, 0, wxALL, 5);

    // Made even when the operator may not filter by date, since Load asks the row for its
    // attributes in every case.
    dateRow = new StatusChangeDayRow(boxWindow, ID_COMPARISON, ID_DATE);
    box->Add(dateRow, 0, wxLEFT, 5);
    if (!StatusChangeDayRow::MayFilter())
        dateRow->Hide();

    auto* notebook = new GroupRecipientsBook(boxWindow, ID_CHECK_ALL, ID_UNCHECK_ALL, ID_REFRESH);
    toolbar = notebook->GetTools();
    offeredRows = notebook->GetOfferedRows();
    offeredList = notebook->GetOffered();
    // Column 0 holds the tick and has no text, which is why the rows built in Load start with an
    // empty string.
    offeredList->InsertColumn(0, " ", wxLIST_FORMAT_LEFT, 30);
    if (kind == Kind::Parents)
    {
        // Whose parent each row is: two pupils' mothers may share a name.
        offeredList->InsertColumn(1, _(L"Uczeń"), wxLIST_FORMAT_LEFT, 180);
        offeredList->InsertColumn(2, _(L"Rodzic"), wxLIST_FORMAT_LEFT, 70);
        offeredList->InsertColumn(3, _(L"Nazwisko"), wxLIST_FORMAT_LEFT, 150);
        offeredList->InsertColumn(4, _(L"Imię"), wxLIST_FORMAT_LEFT, 120);
        offeredList->InsertColumn(5, _(L"Telefon"), wxLIST_FORMAT_LEFT, 120);
    }
    else
    {
        offeredList->InsertColumn(1, _(L"Nazwisko"), wxLIST_FORMAT_LEFT, 180);
        offeredList->InsertColumn(2, _(L"Imię"), wxLIST_FORMAT_LEFT, 180);
        offeredList->InsertColumn(3, _(L"Telefon"), wxLIST_FORMAT_LEFT, 120);
    }
    skippedList = notebook->GetSkipped();
    // A running number lets the shared columns follow the parents' two: the reason is column 5 for
    // parents and column 3 otherwise.
    int column = 0;
    if (kind == Kind::Parents)
    {
        skippedList->InsertColumn(column++, _(L"Uczeń"), wxLIST_FORMAT_LEFT, 180);
        skippedList->InsertColumn(column++, _(L"Rodzic"), wxLIST_FORMAT_LEFT, 70);
    }
    skippedList->InsertColumn(column++, _(L"Nazwisko"), wxLIST_FORMAT_LEFT, 150);
    skippedList->InsertColumn(column++, _(L"Imię"), wxLIST_FORMAT_LEFT, 120);
    skippedList->InsertColumn(column++, _(L"Telefon"), wxLIST_FORMAT_LEFT, 120);
    skippedList->InsertColumn(column++, _(L"Powód"), wxLIST_FORMAT_LEFT, 240);
    box->Add(notebook, 1, wxEXPAND | wxALL, 5);
    top->Add(box, 1, wxEXPAND | wxALL, 5);

    top->Add(NewOkCancelRow(this), 0, wxALIGN_CENTER | wxALL, 5);
    SetSizer(top);
    SetSize(kind == Kind::Parents ? wxSize(800, 600) : wxSize(713, 690));
    CentreOnParent();

    // A failed check or command leaves the dialog open with the text and ticks in place, because
    // the event is not skipped.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (Send())
                EndDialogWith(*this, wxID_OK);
        },
        wxID_OK);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { OnRefresh(); }, ID_REFRESH);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { offeredList->CheckAll(true); }, ID_CHECK_ALL);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { offeredList->CheckAll(false); }, ID_UNCHECK_ALL);
    // A changed filter does not reload at once: the lists, and so the recipients of Send, remain
    // those of the last Load until the operator refreshes.
    const auto changed = [this](wxCommandEvent&) { toolbar->EnableTool(ID_REFRESH, true); };
    for (int id : {ID_STATUS, ID_RECRUITMENT, ID_COMPARISON})
    {
        // Both events are needed, as the status and recruitment boxes accept typed text as well as
        // a picked item.
        Bind(wxEVT_TEXT, changed, id);
        Bind(wxEVT_COMBOBOX, changed, id);
    }
    // The date control sends a wxDateEvent, which the handler above does not accept.
    Bind(
        wxEVT_DATE_CHANGED, [this](wxDateEvent&) { toolbar->EnableTool(ID_REFRESH, true); }, ID_DATE);
}

long TFSmsGrupa::StatusCode() const
{
    return GroupRecipients::StatusCodeOf(statusChoice->GetValue());
}

// Reads the recipients and refills both lists. Group 0 keeps the group of the earlier call, status
// 0 means Active and recruitment 0 adds no condition. On false from the query the lists keep their
// old content, and the refresh tool is left as it was, so the operator can try again.
bool TFSmsGrupa::Load(long group, long status, long recruitment)
{
    if (group != 0)
        groupId = group;
    if (status == 0)
        status = Code(LearnerStatus::Active);
    if (kind == Kind::Persons && !text->LoadSettings())
        return false;
    // The element is left open so that the conditions below can add attributes; "/>" closes it at
    // Execute. Parents in group 5 with status 1 and recruitment 9 give ID_KATEGORIA="5" STATUS="1"
    // ID_OKRES="9" RODZICE="1", then any date condition.
    wxString command = FormatCommand("<SMS TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"%ld\" STATUS=\"%ld\"",
                                     groupId, status);
    if (recruitment != 0)
        command += FormatCommand(" ID_OKRES=\"%ld\"", recruitment);
    if (kind == Kind::Parents)
        command += " RODZICE=\"1\"";
    if (kind == Kind::Residents)
        command += " MIESZKANCY=\"1\"";
    command += dateRow->Attributes();
    TEngineQuery query;
    if (!query.Execute(command + "/>"))
        return false;
    // Names the answer's fields that hold the contact and the consent for SMS.
    recipients.Read(query, "TELEFON2", "WYS_SMS");
    // One row for each offered recipient, in the same order. Send relies on this: row i of the
    // list is element i of Offered(), so sorting or filtering the rows alone would send to the
    // wrong people.
    std::vector<std::vector<wxString>> rows;
    rows.reserve(recipients.Offered().size());
    for (const GroupRecipient& p : recipients.Offered())
    {
        if (kind == Kind::Parents)
            rows.push_back(
                {wxString(), p.learner, SZK_LOCAL::ParentCaption(p.role), p.surname, p.name, p.contact});
        else
            rows.push_back({wxString(), p.surname, p.name, p.contact});
    }
    offeredRows->Reset(std::move(rows));
    if (kind == Kind::Parents)
        recipients.ShowSkippedParents(*skippedList, &SZK_LOCAL::ParentCaption);
    else
        recipients.ShowSkipped(*skippedList);
    // The lists now match the filters, so there is nothing to refresh until one changes.
    toolbar->EnableTool(ID_REFRESH, false);
    return true;
}

void TFSmsGrupa::OnRefresh()
{
    long recruitment = 0;
    if (recruitmentChoice)
    {
        const int at = recruitmentChoice->GetSelection();
        // No selected item means no recruitment condition, the same as for residents.
        recruitment = at == wxNOT_FOUND ? 0 : ChoiceIdAt(RecruitmentChoices, at);
    }
    // Group 0 keeps the group loaded before.
    Load(0, StatusCode(), recruitment);
}

// Checks the text, then the ticks, then whether anyone can be reached, and only then issues the
// writing command. Each failed step returns false, which keeps the dialog open.
bool TFSmsGrupa::Send()
{
    if (!text->CheckText())
        return false;
    wxString list;
    for (long i = 0; i < long(recipients.Offered().size()); ++i)
    {
        if (!offeredList->IsChecked(i))
            continue;
        const GroupRecipient& p = recipients.Offered()[i];
        // A parent is identified by the learner's id and the role, so ticking both parents of
        // learner 7 gives two elements with ID_KLIENT="7" that differ in TYP. Other recipients go
        // by id alone, without a number.
        if (kind == Kind::Parents)
            list += FormatCommand("<KL_RODZIC ID_KLIENT=\"%ld\" TYP=\"%s\" TELEFON=\"%s\"/>", p.client,
                                  p.role, p.contact);
        else
            list += FormatCommand("<KLIENT ID_KLIENT=\"%ld\" />", p.client);
    }
    if (list.empty())
    {
        wxMessageBox(_(L"Nie zaznaczono żadnej osoby na liście"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     this);
        return false;
    }
    // Goes into both the reach query and the sending command, so that the two treat the list
    // alike.
    const wxString kindAttribute = kind == Kind::Residents ? " TYP=\"8\"" : "";
    // Nobody would get it (no gateway for the group nor the school): said
    // before anything is queued.
    TEngineQuery reach;
    if (!reach.Execute(FormatCommand("<SMS TYP_AKCJI=\"ODBIORCY\"%s><LISTA>%s</LISTA></SMS>",
                                     XmlFragment{kindAttribute}, XmlFragment{list})))
        return false;
    wxString why;
    TEngineRecordset found(reach.GetAnswer());
    // One reachable recipient is enough to go on: the reason is cleared and the loop ends.
    // Otherwise the first reason found is kept, so for two unreachable recipients with different
    // reasons the message shows that of the first.
    for (found.First(); !found.Eof(); found.Next())
    {
        if (found.GetField("OFEROWANY") == "1")
        {
            why.clear();
            break;
        }
        if (why.empty())
            why = found.GetField("POWOD");
    }
    if (!why.empty())
    {
        wxMessageBox(_(L"Nikt nie otrzyma tej wiadomości: ") + why, _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     this);
        return false;
    }
    wxString head = "<SMS TYP_AKCJI=\"WYSLIJ\"" + kindAttribute;
    // The order matters: the head is still an open tag, so the priority attribute has to come
    // before ">" and the text elements and list after it.
    const wxString command = FormatCommand("%s%s>%s<LISTA>%s</LISTA></SMS>", XmlFragment{head},
                                           XmlFragment{text->PriorityAttribute()},
                                           XmlFragment{text->TextElements()}, XmlFragment{list});
    TEngineQuery query;
    if (!query.ExecuteWrite(command, true, false))
        return false;
    TFLogList log(this);
    log.LoadResults(query.GetAnswer());
    // Shown modally before returning, because the OK handler closes this dialog, the log's parent,
    // on true.
    log.ShowModal();
    return true;
}
} // namespace szk
