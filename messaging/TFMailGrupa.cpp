/*
 * Lists the members of a group, or their parents, who can get an e-mail, lets the operator tick
 * some and sends them one message. Load asks the engine with the current filters, and its answer
 * fills two pages: the offered and the skipped persons. Changing a filter just enables the refresh
 * button, which loads again. KeptOf hands out a window that is hidden and cleaned by Release
 * instead of being destroyed, so a caller gets it through Kept and gives it back with Release.
 */
#include "messaging/TFMailGrupa.h"

#include "controls/SessionDatePicker.h"
#include "controls/TCellListView.h"
#include "controls/TCheckListView.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DomainCodes.h"
#include "core/LoadRecruitmentLists.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TRights.h"
#include "core/TextHelpers.h"
#include "messaging/GroupRecipientsBook.h"
#include "messaging/MailMessage.h"
#include "messaging/StatusChangeDayRow.h"

#include <span>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
// A role other than M or O gets an empty caption.
wxString ParentCaption(const wxString& role)
{
    return role == "M" ? _("Matka") : role == "O" ? _("Ojciec") : wxString();
}
} // namespace

TFMailGrupa::TFMailGrupa(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_("Wysyłanie wiadomości e-mail dla grupy"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* filters = new wxBoxSizer(wxHORIZONTAL);
    filters->Add(new wxStaticText(this, wxID_ANY, _("Status")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    statusChoice = new wxComboBox(this, ID_STATUS, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0,
                                  nullptr, wxCB_DROPDOWN);
    statusChoice->Append(GroupRecipients::OfferedStatusCaptions());
    statusChoice->SetSelection(0);
    filters->Add(statusChoice, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 20);
    recruitmentLabel = new wxStaticText(this, wxID_ANY, _("Nabór"));
    filters->Add(recruitmentLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    recruitmentChoice = new wxComboBox(this, ID_RECRUITMENT, wxEmptyString, wxDefaultPosition,
                                       wxSize(250, -1), 0, nullptr, wxCB_DROPDOWN);
    FillRecruitments();
    filters->Add(recruitmentChoice, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(filters, 0, wxALL, 5);

    dateRow = new StatusChangeDayRow(this, ID_COMPARISON, ID_DATE);
    top->Add(dateRow, 0, wxLEFT, 10);
    // Only the parents' list is filtered by the date.
    dateRow->Hide();

    notebook = new GroupRecipientsBook(this, ID_CHECK_ALL, ID_UNCHECK_ALL, ID_REFRESH);
    toolbar = notebook->GetTools();
    offeredRows = notebook->GetOfferedRows();
    offeredList = notebook->GetOffered();
    skippedList = notebook->GetSkipped();
    ShowColumns();
    top->Add(notebook, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);

    top->Add(NewOkCancelRow(this), 0, wxALIGN_CENTER | wxALL, 5);
    SetSizer(top);
    SetSize(694, 480);
    CentreOnParent();

    Bind(wxEVT_BUTTON, &TFMailGrupa::OnOk, this, wxID_OK);
    Bind(wxEVT_TOOL, &TFMailGrupa::OnRefresh, this, ID_REFRESH);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { offeredList->CheckAll(true); }, ID_CHECK_ALL);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { offeredList->CheckAll(false); }, ID_UNCHECK_ALL);
    // These two boxes can also be typed in, so both the text and the selection events are bound;
    // the comparison box is read-only and needs just the second.
    Bind(wxEVT_TEXT, &TFMailGrupa::OnFilterChanged, this, ID_STATUS);
    Bind(wxEVT_TEXT, &TFMailGrupa::OnFilterChanged, this, ID_RECRUITMENT);
    Bind(wxEVT_COMBOBOX, &TFMailGrupa::OnFilterChanged, this, ID_STATUS);
    Bind(wxEVT_COMBOBOX, &TFMailGrupa::OnFilterChanged, this, ID_RECRUITMENT);
    Bind(wxEVT_COMBOBOX, &TFMailGrupa::OnFilterChanged, this, ID_COMPARISON);
    Bind(
        wxEVT_DATE_CHANGED, [this](wxDateEvent&) { toolbar->EnableTool(ID_REFRESH, true); }, ID_DATE);
}

wxComboBox* TFMailGrupa::GetComparison() const
{
    return dateRow->GetComparison();
}

SessionDatePicker* TFMailGrupa::GetChangeDate() const
{
    return dateRow->GetDay();
}

wxWindow* TFMailGrupa::GetChangeDateRow() const
{
    return dateRow;
}

// The columns must agree with the cells Load puts in a row: in the parents' mode the learner and
// the role come before the name.
void TFMailGrupa::ShowColumns()
{
    struct Column
    {
        const wchar_t* caption;
        int width;
    };
    // The offered list starts with its unnamed box column.
    static constexpr Column kParentsOffered[] = {
        {L"Uczeń", 200}, {L"Rodzic", 70}, {L"Nazwisko", 150}, {L"Imię", 120}, {L"E-mail", 200}};
    static constexpr Column kParentsSkipped[] = {{L"Uczeń", 180}, {L"Rodzic", 70},  {L"Nazwisko", 130},
                                                 {L"Imię", 100},  {L"E-mail", 150}, {L"Powód", 200}};
    static constexpr Column kOffered[] = {{L"Nazwisko", 180}, {L"Imię", 180}, {L"E-mail", 200}};
    static constexpr Column kSkipped[] = {
        {L"Nazwisko", 180}, {L"Imię", 180}, {L"E-mail", 180}, {L"Powód", 240}};
    // The four tables differ in length, so they are passed as spans, the common type that the
    // choice by mode needs.
    const auto fill = [](wxListCtrl* list, std::span<const Column> columns)
    {
        for (const Column& c : columns)
            list->AppendColumn(wxGetTranslation(c.caption), wxLIST_FORMAT_LEFT, c.width);
    };
    // Without this a change of mode would add the new columns to the old ones.
    offeredList->DeleteAllColumns();
    skippedList->DeleteAllColumns();
    // Load begins its rows with an empty cell to match this column.
    offeredList->AppendColumn(" ", wxLIST_FORMAT_LEFT, 30);
    fill(offeredList, parents ? std::span<const Column>(kParentsOffered) : std::span<const Column>(kOffered));
    fill(skippedList, parents ? std::span<const Column>(kParentsSkipped) : std::span<const Column>(kSkipped));
}

// A real change of mode drops the loaded recipients, because rows made for one set of columns do
// not fit the other. The caller has to Load again.
void TFMailGrupa::SetParents(bool toParents)
{
    if (toParents == parents)
        return;
    parents = toParents;
    offeredRows->Clear();
    recipients = GroupRecipients();
    ShowColumns();
    recipients.ShowSkipped(*skippedList);
    dateRow->Reset();
    if (parents)
    {
        // Remembered before they are replaced, so that the way back can restore them.
        personsTitle = GetTitle();
        personsSize = GetSize();
        SetTitle(_("Grupa - wysyłanie wiadomości e-mail do rodziców"));
        // Without the right the row stays hidden, and a hidden row adds no condition to the
        // command.
        dateRow->Show(StatusChangeDayRow::MayFilter());
        SetSize(800, 625);
    }
    else
    {
        SetTitle(personsTitle);
        dateRow->Hide();
        SetSize(personsSize);
    }
    Layout();
    CentreOnParent();
}

TFMailGrupa::~TFMailGrupa() = default;

namespace
{
// The reference is weak, so it becomes null by itself when the window is destroyed, for example
// along with its parent.
wxWeakRef<TFMailGrupa>& KeptGroupDialog()
{
    static wxWeakRef<TFMailGrupa> kept;
    return kept;
}
} // namespace

// Gives the kept window if it is hidden and has the same parent. A hidden one under another parent
// is destroyed and made anew. If the kept one is still shown, a second window is made and takes
// its place in the slot; the first then finds in Release that it is no longer the kept one.
TFMailGrupa& TFMailGrupa::KeptOf(wxWeakRef<TFMailGrupa>& kept, wxWindow* parent,
                                 TFMailGrupa* (*make)(wxWindow* parent))
{
    // One still open (an opening from inside it) stays with its caller.
    if (kept && !kept->IsShown() && kept->GetParent() != parent)
    {
        kept->Destroy();
        kept = nullptr;
    }
    if (!kept || kept->IsShown())
    {
        TFMailGrupa* made = make(parent);
        // Noted while the window is new: keptBy tells Release which slot to check, and the title
        // and size are what StartClean goes back to.
        made->keptBy = &kept;
        made->cleanTitle = made->GetTitle();
        made->cleanSize = made->GetSize();
        kept = made;
    }
    return *kept;
}

TFMailGrupa& TFMailGrupa::Kept(wxWindow* parent)
{
    return KeptOf(KeptGroupDialog(), parent, [](wxWindow* p) { return new TFMailGrupa(p); });
}

// Use this instead of Destroy for a window got from Kept. One that was made directly, or has been
// replaced in its slot, is destroyed; the kept one is hidden and emptied for its next opening.
void TFMailGrupa::Release()
{
    if (!keptBy || keptBy->get() != this)
    {
        Destroy();
        return;
    }
    Hide();
    StartClean();
}

// Brings the window back to the state of a new one.
void TFMailGrupa::StartClean()
{
    groupId = 0;
    // Goes before the title and size are set below, since leaving the parents' mode sets both
    // itself.
    SetParents(false);
    dateRow->Reset();
    answer.reset();
    recipients = GroupRecipients();
    offeredRows->Clear();
    recipients.ShowSkipped(*skippedList);
    statusChoice->SetSelection(0);
    // The list of recruitments may have changed since the box was filled; it is filled again just
    // in that case.
    if (recruitmentsShown != RecruitmentChoices)
        FillRecruitments();
    recruitmentChoice->SetSelection(wxNOT_FOUND);
    // The box can hold typed text that is no item, so its text is cleared as well; ChangeValue
    // does so without a text event.
    recruitmentChoice->ChangeValue(wxString());
    notebook->SetSelection(0);
    toolbar->EnableTool(ID_REFRESH, true);
    SetTitle(cleanTitle);
    SetSize(cleanSize);
    CentreOnParent();
}

// The items keep the order of RecruitmentChoices, because OnRefresh finds the id by the item's
// index.
void TFMailGrupa::FillRecruitments()
{
    recruitmentChoice->Clear();
    for (const wxString& item : RecruitmentChoices)
        recruitmentChoice->Append(ChoiceItemText(item));
    recruitmentsShown = RecruitmentChoices;
}

long TFMailGrupa::StatusCode() const
{
    return GroupRecipients::StatusCodeOf(statusChoice->GetValue());
}

// A group of 0 keeps the one loaded before, and a status of 0 stands for active learners. False
// means the query failed and both lists are as they were, though a new group id is already kept.
bool TFMailGrupa::Load(long group, long status, long recruitment)
{
    if (group != 0)
        groupId = group;
    if (status == 0)
        status = Code(LearnerStatus::Active);
    auto query = std::make_unique<TEngineQuery>();
    if (!query->Execute(RecipientsCommand(status, recruitment)))
        return false;
    recipients.Read(*query, "E_MAIL", "WYS_MAIL");
    answer = std::move(query);
    std::vector<std::vector<wxString>> rows;
    rows.reserve(recipients.Offered().size());
    // Row i must stay the recipient i of Offered, as OnOk goes from the ticked row to the person
    // by index.
    for (const GroupRecipient& p : recipients.Offered())
    {
        if (parents)
            rows.push_back({wxString(), p.learner, ParentCaption(p.role), p.surname, p.name, p.contact});
        else
            rows.push_back({wxString(), p.surname, p.name, p.contact});
    }
    offeredRows->Reset(std::move(rows));
    if (parents)
        recipients.ShowSkippedParents(*skippedList, &ParentCaption);
    else
        recipients.ShowSkipped(*skippedList);
    // An empty list is told to the operator but counts as a successful load.
    if (recipients.Offered().empty())
    {
        wxString text = _("Lista osób spełniających warunki dla wysyłania wiadomości e-mail jest pusta");
        // Why each one was left out is on the other page.
        if (skippedList->GetItemCount() > 0)
            text += _(L".\nPominięte osoby i powód pominięcia są na zakładce „Osoby pominięte”.");
        wxMessageBox(text, _("Informacja"), wxOK | wxICON_INFORMATION, this);
    }
    // The lists now match the filters, so there is nothing to refresh until one of them changes.
    toolbar->EnableTool(ID_REFRESH, false);
    return true;
}

// The element is left open until the last line so that conditions can be added. Group 7 with
// status 1 and recruitment 3 gives ID_KATEGORIA="7" STATUS="1" ID_OKRES="3", and RODZICE="1" after
// them for parents; a recruitment of 0 is left out.
wxString TFMailGrupa::RecipientsCommand(long status, long recruitment) const
{
    wxString command = FormatCommand("<MAIL TYP_AKCJI=\"ODBIORCY_GRUPY\" ID_KATEGORIA=\"%ld\" STATUS=\"%ld\"",
                                     groupId, status);
    if (recruitment != 0)
        command += FormatCommand(" ID_OKRES=\"%ld\"", recruitment);
    if (parents)
        command += " RODZICE=\"1\"";
    return command + StatusChangeAttributes() + "/>";
}

wxString TFMailGrupa::StatusChangeAttributes() const
{
    return parents ? dateRow->Attributes() : wxString();
}

void TFMailGrupa::OnFilterChanged(wxCommandEvent&)
{
    toolbar->EnableTool(ID_REFRESH, true);
}

void TFMailGrupa::OnRefresh(wxCommandEvent&)
{
    const int at = recruitmentChoice->GetSelection();
    // Typed text that selects no item counts as no recruitment, which is 0.
    const long recruitment = at == wxNOT_FOUND ? 0 : ChoiceIdAt(RecruitmentChoices, at);
    Load(0, StatusCode(), recruitment);
}

// Works on the recipients last loaded: a filter changed since then has no effect on who gets the
// mail until the list is refreshed.
void TFMailGrupa::OnOk(wxCommandEvent&)
{
    if (offeredList->GetCheckedCount() == 0)
    {
        wxMessageBox(_("Nie zaznaczono żadnej osoby na liście"), _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    MailMessage message(this);
    // The account is the one of the loaded group, which is why groupId survives a refresh.
    message.LoadGroupAccount(groupId);
    for (long i = 0; i < long(recipients.Offered().size()); ++i)
    {
        if (!offeredList->IsChecked(i))
            continue;
        const GroupRecipient& p = recipients.Offered()[i];
        message.AddPerson(
            {p.client, p.role, wxString::Format("%s %s <%s>", p.surname, p.name, p.contact), p.contact});
    }
    // When the send does not succeed, the window stays open and the ticks are kept.
    if (message.Send())
        EndDialogWith(*this, wxID_OK);
}
} // namespace szk
