/*
 * Changes the status and next contact date of one enrolment or enquiry, with the WebHandlingKind
 * supplying the names that differ. Load has to succeed before the dialog is used: it reads the
 * record and its history and fills the combo from the caller's status list. Picking a status
 * proposes a date, and Ok checks the choice, sends the save and may run Load again after a
 * conflict. The status list is held by pointer and its current row is moved here, so it must
 * outlive the dialog and callers cannot count on its position.
 */
#include "web/TWWW_Status.h"

#include "controls/SessionDatePicker.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "forms/ConflictReload.h"
#include "web/TWWW_Obsluga.h"
#include "web/WebStatusRules.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr long kTakenIn = 2;
// Filler that gives the two labels a width when the dialog is first fitted; Load puts the real
// texts in.
const wchar_t Underline[] = L"____________________________________________";

void Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

TWWW_Status::TWWW_Status(wxWindow* parent, const WebHandlingKind& handling)
    : wxDialog(parent, wxID_ANY, wxEmptyString), kind(handling)
{
    SetTitle(wxGetTranslation(kind.statusTitle));
    auto* statusBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Nowy status"));
    auto* dateBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Data następnego kontaktu"));
    auto* nameBox = new wxStaticBoxSizer(wxVERTICAL, this, wxGetTranslation(kind.nameCaption));
    nameLabel = new wxStaticText(nameBox->GetStaticBox(), wxID_ANY, SZK_LOCAL::Underline);
    currentLabel = new wxStaticText(nameBox->GetStaticBox(), wxID_ANY, SZK_LOCAL::Underline);
    choice = new wxComboBox(statusBox->GetStaticBox(), StatusChoiceId, wxEmptyString, wxDefaultPosition,
                            wxDefaultSize, 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    choice->SetMinSize(wxSize(250, -1));
    // wxDP_ALLOWNONE lets the picker be blank, which here means that no next contact is set.
    picker = new SessionDatePicker(dateBox->GetStaticBox(), wxID_ANY, wxDefaultDateTime, wxDefaultPosition,
                                   wxDefaultSize, wxDP_DROPDOWN | wxDP_ALLOWNONE | wxDP_SHOWCENTURY,
                                   wxDefaultValidator, "datectrl");
    // A wx date picker built with an invalid date starts at today, so it has to be blanked
    // explicitly.
    picker->SetValue(wxDefaultDateTime);
    auto* names = new wxFlexGridSizer(2, 1, 0, 0);
    names->Add(nameLabel, 0, wxALL, 5);
    names->Add(currentLabel, 0, wxALL, 5);
    nameBox->Add(names, 0, wxEXPAND);
    statusBox->Add(choice, 0, wxALL | wxEXPAND, 5);
    dateBox->Add(picker, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(nameBox, 0, wxALL | wxEXPAND, 5);
    top->Add(statusBox, 0, wxALL | wxEXPAND, 5);
    top->Add(dateBox, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();

    Bind(wxEVT_COMBOBOX, &TWWW_Status::OnStatusSelected, this, StatusChoiceId);
    // Handled here instead of by wxDialog, so that Ok closes the dialog only after a successful
    // save.
    Bind(wxEVT_BUTTON, &TWWW_Status::OnOk, this, wxID_OK);
    // A refused save lists only what was typed since the dialog was shown.
    KeepValuesAsRead(this, [this] { return ShownValues(); });
}

// Also serves as the reload after a conflict, so it resets what it fills. It returns false when a
// query fails or when the record's status may not be changed.
bool TWWW_Status::Load(long id, TEngineRecordset& list)
{
    recordId = id;
    statuses = &list;
    TEngineQuery record;
    if (!record.Execute(FormatCommand(
            wxString("<") + kind.family + " TYP_AKCJI=\"DANE\" " + kind.key + "=\"%ld\"/>", id)))
        return false;
    currentStatus = record.GetFieldLongOrZero("STATUS");
    // Sent back as ZMIANA_NR with the save, so it must come from the same read as the values
    // shown.
    counter = record.GetField("ZMIANA_NR");
    // Checked before the labels and the combo are filled, since a record taken in has no status to
    // offer.
    if (kind.takenInStays && currentStatus == SZK_LOCAL::kTakenIn)
    {
        SZK_LOCAL::Refuse(this, _(L"Statusu <Zapisany do szkoły> nie można zmienić"));
        return false;
    }
    // GetStatusName moves the list's current row; it must not be called inside the loop over
    // statuses below.
    currentLabel->SetLabel(wxString::Format(_(L"Obecny status: %s"), GetStatusName(currentStatus)));
    wxString name = record.GetField(kind.surnameField);
    // An empty field name means that the surname field already holds the whole name; otherwise the
    // given name follows after a space.
    if (*kind.givenNameField)
        name += " " + record.GetField(kind.givenNameField);
    nameLabel->SetLabel(name);

    TEngineQuery history;
    if (!history.Execute(
            FormatCommand("<HISTORIA_LISTA TABELA=\"%s\" ID_ELEMENT=\"%ld\"/>", kind.family, id)))
        return false;
    TEngineRecordset entries;
    entries.AttachQuery(history);
    // Set to zero here because a reload would otherwise add to the earlier count.
    unanswered = 0;
    for (entries.First(); !entries.Eof(); entries.Next())
    {
        // Matches the beginning of the text, case included: entries "Nie odbiera",
        // "Niezainteresowany" and "Nie odbiera, 2" count as 2.
        if (entries.GetField("OPIS_D", TFieldNameKind::Original).StartsWith(L"Nie odbiera"))
            ++unanswered;
    }
    const bool mayInactive = OperatorMayUse(kind.inactiveRight);
    // Emptied first, so that a reload does not list the statuses twice.
    choice->Clear();
    for (statuses->First(); !statuses->Eof(); statuses->Next())
    {
        const wxString statusName = statuses->GetField("WARTOSC_TEKST", TFieldNameKind::Original);
        // The combo keeps names only, and its indexes differ from the list's rows when a status is
        // left out; CheckChoice therefore finds the code by name.
        if (OfferWebStatus(statuses->GetField("ID_WLASNE", TFieldNameKind::Original), statusName,
                           statuses->GetField("OPCJE", TFieldNameKind::Original), unanswered, mayInactive,
                           kind.takenInStays))
            choice->Append(statusName);
    }
    // The name and the status label may have changed in width, so the dialog is laid out and
    // fitted again.
    Layout();
    Fit();
    return true;
}

// Leaves the list on the row it found. Before Load, or for a code not in the list, the text for an
// unknown status is returned.
wxString TWWW_Status::GetStatusName(long code)
{
    if (statuses && statuses->Locate("ID_WLASNE", wxString::Format("%ld", code)))
        return statuses->GetField("WARTOSC_TEKST", TFieldNameKind::Original);
    return _(L"NIEZNANY STATUS");
}

// Only proposes a date: the user can still change it before Ok, and Keep leaves the picker as it
// was.
void TWWW_Status::OnStatusSelected(wxCommandEvent&)
{
    switch (ProposeNextContact(choice->GetValue()))
    {
    case NextContactProposal::NextWorkingDay:
        picker->SetValue(NextWorkingDay(wxDateTime::Now()));
        break;
    case NextContactProposal::None:
        picker->SetValue(wxDefaultDateTime);
        break;
    case NextContactProposal::Keep:
        break;
    }
}

// Besides checking, it sets newStatus, which OnOk sends; it must therefore run before the command
// is built. The checks stop at the first refusal.
bool TWWW_Status::CheckChoice()
{
    const wxString chosen = choice->GetValue();
    if (chosen.empty())
    {
        SZK_LOCAL::Refuse(this, _(L"Nowy status nie został wybrany"));
        return false;
    }
    // Turns the chosen name back into its code; a name not found or a code that is not a number is
    // refused.
    if (!statuses->Locate("WARTOSC_TEKST", chosen) ||
        !statuses->GetField("ID_WLASNE", TFieldNameKind::Original).ToLong(&newStatus))
    {
        SZK_LOCAL::Refuse(this, _(L"Błąd określenia id statusu"));
        return false;
    }
    // "Nie odbiera" may be chosen again while it is the current status. With any other name, a
    // code of 4 over a current 4 is refused.
    if (chosen != L"Nie odbiera" && newStatus == currentStatus)
    {
        SZK_LOCAL::Refuse(this, _(L"Wybrany status identyczny jak poprzedni"));
        return false;
    }
    const wxDateTime day = picker->GetValue();
    // A blank date passes and is tested first, as an invalid wxDateTime cannot be compared. Today
    // passes too; yesterday is refused.
    if (day.IsValid() && day.GetDateOnly().IsEarlierThan(wxDateTime::Today()))
    {
        SZK_LOCAL::Refuse(this, _(L"Data następnego kontaktu nie może być wcześniejsza niż data bieżąca"));
        return false;
    }
    // Asked last, so the user confirms only a choice that passed the other checks; any answer but
    // Yes keeps the dialog open.
    if (chosen == L"Niezainteresowany" &&
        wxMessageBox(_(L"Czy zmienić status zapisu na <Niezainteresowany>?"), _(L"Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return false;
    return true;
}

// Used both by the constructor's KeepValuesAsRead and by the save in OnOk, so a field added here
// reaches both.
std::vector<TShownValue> TWWW_Status::ShownValues() const
{
    return {{"STATUS", _(L"Nowy status"), choice->GetValue()}};
}

void TWWW_Status::OnOk(wxCommandEvent&)
{
    if (!CheckChoice())
        return;
    const wxDateTime day = picker->GetValue();
    // With no day chosen this stays empty, and DATA_NAST_KONTAKT is left out of the command
    // instead of being sent blank.
    const wxString date = day.IsValid() ? FormatDate(day) : wxString();
    // The engine checks the phone-call rule and the rights: its refusal is
    // shown. A record another workstation saved since it was read is offered
    // to be read again: the current status then shows what it saved.
    const wxString element = FormatCommand(
        wxString("<") + kind.family + "_STATUS " + kind.key + "=\"%ld\" STATUS=\"%ld\" ZMIANA_NR=\"%s\"%s/>",
        recordId, newStatus, counter,
        XmlFragment{date.empty() ? wxString() : FormatCommand(" DATA_NAST_KONTAKT=\"%s\"", date)});
    // The inner element is already formatted, so it goes in as XmlFragment; as a plain string its
    // markup would be escaped.
    const wxString command = FormatCommand(
        wxString("<") + kind.family + " TYP_AKCJI=\"ZAPIS\">%s</" + kind.family + ">", XmlFragment{element});
    // When this returns false the dialog stays open. A reload runs Load on the same record and
    // list, so the next Ok sends the newly read change number.
    if (!SaveEditOrOfferReload(
            this, command, nullptr, [this] { return Load(recordId, *statuses); },
            [this] { return ShownValues(); }))
        return;
    // Set only after the save has succeeded; empty when no date was chosen.
    nextContact = date;
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
