/*
 * Changes the follow-up status of one leaver. Load reads the current status and the change counter
 * and fills the choice from the caller's status table; it must succeed before the dialog is shown,
 * since the later steps use that table through a pointer. On OK, Validate turns the chosen name
 * back into its code and leaves it in newStatus, from where the save command takes it. The dialog
 * closes only after a successful save, and the caller then reads the new code.
 */
#include "leavers/TFOO_Status.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "forms/ConflictReload.h"
#include "leavers/LeaverRules.h"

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
// Stands in for the texts until Load sets them, so that fitting the dialog in the constructor
// reserves enough width.
const wchar_t Underline[] = L"____________________________________________";

void Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_WARNING, parent);
}
} // namespace SZK_LOCAL
} // namespace

TFOO_Status::TFOO_Status(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxEmptyString)
{
    SetTitle(_(L"Zmiana statusu"));
    auto* personBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Osoba"));
    auto* statusBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Nowy status"));
    personLabel = new wxStaticText(personBox->GetStaticBox(), wxID_ANY, SZK_LOCAL::Underline);
    currentLabel = new wxStaticText(personBox->GetStaticBox(), wxID_ANY, SZK_LOCAL::Underline);
    choice = new wxComboBox(statusBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                            wxDefaultSize, 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    choice->SetMinSize(wxSize(250, -1));
    personBox->Add(personLabel, 0, wxALL, 5);
    personBox->Add(currentLabel, 0, wxALL, 5);
    statusBox->Add(choice, 0, wxALL | wxEXPAND, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(personBox, 0, wxALL | wxEXPAND, 5);
    top->Add(statusBox, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    CentreOnParent();
    // The handler replaces the default closing on OK, so the dialog stays open when a check or the
    // save fails.
    Bind(wxEVT_BUTTON, &TFOO_Status::OnOk, this, wxID_OK);
    // A refused save lists only what was typed since the dialog was shown.
    KeepValuesAsRead(this, [this] { return ShownValues(); });
}

// Needs the status table, so Load stores the pointer before its first call.
wxString TFOO_Status::StatusName(long code)
{
    return LeaverStatusName(*statuses, wxString::Format("%ld", code));
}

// Also the reload step after a refused save: it brings in the status and counter as they are now.
bool TFOO_Status::Load(long id, TEngineRecordset& table)
{
    leaverId = id;
    statuses = &table;
    TEngineQuery record;
    if (!record.Execute(FormatCommand("<ODCHODZACY TYP_AKCJI=\"DANE\" ID_HISTORIA=\"%ld\"/>", id)))
        return false;
    currentStatus = record.GetFieldLongOrZero("STATUS");
    counter = record.GetField("ZMIANA_NR");
    currentLabel->SetLabel(wxString::Format(_(L"Obecny status: %s"), StatusName(currentStatus)));
    personLabel->SetLabel(record.GetField("NAZWISKO") + " " + record.GetField("IMIE"));
    // Load can run more than once on the same dialog; without clearing, every status would be
    // listed again.
    choice->Clear();
    for (statuses->First(); !statuses->Eof(); statuses->Next())
        choice->Append(statuses->GetField("WARTOSC_TEKST", TFieldNameKind::Original));
    Layout();
    return true;
}

// Besides checking, it sets newStatus, so OnOk may build the command only after it returned true.
bool TFOO_Status::Validate()
{
    const wxString chosen = choice->GetSelection() == wxNOT_FOUND ? wxString() : choice->GetStringSelection();
    if (chosen.empty())
    {
        SZK_LOCAL::Refuse(this, _(L"Nowy status nie został wybrany"));
        return false;
    }
    bool found = false;
    // Looks the code up by the shown text. The search ends at the first match, so if two statuses
    // had the same name, the earlier row would win. It moves the cursor of the shared table.
    for (statuses->First(); !statuses->Eof() && !found; statuses->Next())
    {
        if (statuses->GetField("WARTOSC_TEKST", TFieldNameKind::Original) == chosen)
        {
            found = true;
            // Reset first, so that an empty id gives 0 and not the code left by an earlier
            // attempt.
            newStatus = 0;
            statuses->GetField("ID_WLASNE", TFieldNameKind::Original).ToLong(&newStatus);
        }
    }
    if (!found)
    {
        SZK_LOCAL::Refuse(this, _(L"Błąd określenia id statusu"));
        return false;
    }
    // After a reload this compares with the status just read, so choosing the one another
    // workstation has saved meanwhile is refused as unchanged.
    if (newStatus == currentStatus)
    {
        SZK_LOCAL::Refuse(this, _(L"Wybrany status identyczny jak poprzedni"));
        return false;
    }
    return true;
}

std::vector<TShownValue> TFOO_Status::ShownValues() const
{
    return {{"STATUS", _(L"Nowy status"), choice->GetValue()}};
}

// The phone-call rule is the engine's: it refuses the save with its reason.
// A status another workstation saved since the record was read is offered
// to be read again: the current status then shows it.
void TFOO_Status::OnOk(wxCommandEvent&)
{
    if (!Validate())
        return;
    const wxString command = FormatCommand("<ODCHODZACY TYP_AKCJI=\"ZAPIS\"><STATUS ID_HISTORIA=\"%ld\" "
                                           "STATUS=\"%ld\" ZMIANA_NR=\"%s\"/></ODCHODZACY>",
                                           leaverId, newStatus, counter);
    // The counter read by Load goes out with the command, and a reload replaces it, so the next OK
    // sends the fresh one. Any result but success returns to the open dialog.
    if (!SaveEditOrOfferReload(
            this, command, nullptr, [this] { return Load(leaverId, *statuses); },
            [this] { return ShownValues(); }))
        return;
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
