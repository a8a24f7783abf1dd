/*
 * Dialog that applies one status action to the ticked persons of a list. LoadPersons fills the
 * list, storing each client's id as item data; choosing an action then sets up the date and the
 * reasons. OK runs Validate, takes the inputs in ConfirmAction, locks the controls and sends one
 * command per ticked row, with its result shown in that row. The dialog stays open afterwards for
 * reading the results and does its run only once.
 */
#include "school/BulkStatusDialog.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "school/BulkPersonWrites.h"
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
// OK is bound twice because an accelerator key arrives as a menu command and not as a button
// click.
wxBEGIN_EVENT_TABLE(BulkStatusDialog, wxDialog)
    EVT_BUTTON(wxID_OK, BulkStatusDialog::OnOk)
    EVT_MENU(wxID_OK, BulkStatusDialog::OnOk)
    EVT_COMBOBOX(BulkStatusDialog::ID_ACTION, BulkStatusDialog::OnActionSelected)
    EVT_BUTTON(BulkStatusDialog::ID_CHECK_ALL, BulkStatusDialog::OnCheckAll)
    EVT_BUTTON(BulkStatusDialog::ID_UNCHECK_ALL, BulkStatusDialog::OnUncheckAll)
wxEND_EVENT_TABLE()

BulkStatusDialog::BulkStatusDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    // The boxes are the parents of the controls inside them, and DoLayout finds them again through
    // GetParent, so the parent of hint or actionLabel can't be changed here alone.
    auto* upperBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    hint = new wxStaticText(upperBox, wxID_ANY, _(L"Wybierz uczniów którym chcesz zmienić status"));
    checkAllButton = new wxButton(upperBox, ID_CHECK_ALL, _("Zaznacz wszystkich"));
    uncheckAllButton = new wxButton(upperBox, ID_UNCHECK_ALL, _("Odznacz wszystkich"));
    personList =
        new wxCheckedListCtrl(upperBox, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);

    auto* lowerBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    const wxString oneEmpty[] = {wxString()};
    actionLabel = new wxStaticText(lowerBox, wxID_ANY, _("Akcja"));
    actionList = new wxComboBoxId(lowerBox, ID_ACTION, wxEmptyString, wxDefaultPosition, wxDefaultSize, 1,
                                  oneEmpty, wxCB_DROPDOWN | wxCB_READONLY, wxDefaultValidator, "comboBox");
    dateLabel = new wxStaticText(lowerBox, wxID_ANY, _("Data"));
    dateField = new wxMaskedTextCtrl(lowerBox, wxID_ANY, SessionDateFormat);
    reasonLabel = new wxStaticText(lowerBox, wxID_ANY, _("Opis"));
    reasonBox = new wxXmlComboBox(lowerBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 1,
                                  oneEmpty, wxCB_DROPDOWN | wxCB_READONLY, wxDefaultValidator, "comboBox");

    okButton = new wxButton(this, wxID_OK, _("Ok"));
    cancelButton = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    actionList->SetMinSize(wxSize(300, -1));
    // No action is preselected, so Validate refuses until the user has made a choice.
    actionList->SetSelection(wxNOT_FOUND);
    reasonBox->SetMinSize(wxSize(300, -1));
    reasonBox->SetSelection(wxNOT_FOUND);
    reasonBox->Disable();

    // Column 0 carries the tick. Columns 2 and 3 are filled during the run: RunForPerson passes 2
    // as the result column, so a moved column has to be changed there too.
    personList->InsertColumn(0, " ", wxLIST_FORMAT_LEFT, 50);
    personList->InsertColumn(1, _(L"Nazwisko i imię"), wxLIST_FORMAT_LEFT, 150);
    personList->InsertColumn(2, _("Wynik"), wxLIST_FORMAT_LEFT, 50);
    personList->InsertColumn(3, _("Opis"), wxLIST_FORMAT_LEFT, 500);

    DoLayout();
    SetSearchAccelerator(this);
}

BulkStatusDialog::~BulkStatusDialog() = default;

void BulkStatusDialog::DoLayout()
{
    auto* upper = new wxStaticBoxSizer(static_cast<wxStaticBox*>(hint->GetParent()), wxVERTICAL);
    upper->Add(hint, 0, wxALL, 5);
    auto* checkButtons = new wxBoxSizer(wxHORIZONTAL);
    checkButtons->Add(checkAllButton, 0, wxALL, 5);
    checkButtons->Add(uncheckAllButton, 0, wxALL, 5);
    upper->Add(checkButtons, 0, 0, 0);
    upper->Add(personList, 1, wxALL | wxEXPAND, 5);

    auto* lower = new wxStaticBoxSizer(static_cast<wxStaticBox*>(actionLabel->GetParent()), wxVERTICAL);
    auto* grid = new wxFlexGridSizer(3, 2, 0, 0);
    grid->Add(actionLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(actionList, 0, wxALL, 5);
    grid->Add(dateLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(dateField, 0, wxALL, 5);
    grid->Add(reasonLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(reasonBox, 0, wxALL, 5);
    lower->Add(grid, 0, 0, 0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(okButton, 0, wxALL, 5);
    buttons->Add(cancelButton, 0, wxALL, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    // Only the box with the person list takes the extra height when the dialog grows.
    top->Add(upper, 1, wxALL | wxEXPAND, 5);
    top->Add(lower, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(top);
    Layout();
}

bool BulkStatusDialog::LoadPersons(const wxString& command)
{
    rowCount = 0;
    TEngineQuery query;
    // A failed query ends here without a message from this dialog, while an empty result shows
    // one; the caller sees false for both.
    if (!query.Execute(command, true, false))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
        AddPersonRow(StrToLong(rows.GetField("ID_KLIENT", TFieldNameKind::Original)),
                     rows.GetField("NAZWISKO", TFieldNameKind::Original),
                     rows.GetField("IMIE", TFieldNameKind::Original));
    if (rowCount == 0)
        return BulkRefuse(this, _("Lista osob jest pusta"));
    return true;
}

void BulkStatusDialog::AddPersonRow(long clientId, const wxString& surname, const wxString& name)
{
    const long item = personList->InsertItem(rowCount, " ");
    // The id kept here is the only link from a row to its person when OnOk builds the commands.
    personList->SetItemData(item, clientId);
    personList->SetItem(item, 1, wxString::Format("%ld. %s %s", long(rowCount + 1), surname, name));
    ++rowCount;
}

bool BulkStatusDialog::LoadReasonList(const wxString& group, wxArrayString& list)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\" STATUS=\"%d\"/>", group, 1)))
        return false;
    // Cleared only once the query has succeeded, so a failure leaves the earlier entries in place.
    list.Clear();
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
        AddChoiceItem(list, StrToLong(rows.GetField("ID_PARAMETR", TFieldNameKind::Original)),
                      rows.GetField("WARTOSC_TEKST", TFieldNameKind::Original));
    return true;
}

void BulkStatusDialog::ResetActionInputs()
{
    // The reason box is not touched here and keeps its entries and state until an action is chosen
    // again.
    dateField->Enable();
    dateField->SetValue(BookingDate);
    actionList->SetSelection(wxNOT_FOUND);
}

void BulkStatusDialog::OnActionSelected(wxCommandEvent& event)
{
    const int selection = actionList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const long actionId = actionList->IdAt(selection);
    // Picking the date change puts the booking date back over a typed one; going from one status
    // to another keeps the typed date.
    if (actionId == kActionDateChange)
    {
        dateField->SetValue(BookingDate);
        dateField->Enable();
    }
    else if (actionId == kActionUndo)
    {
        // An undo sends no date, and BulkValidateDate does not demand one from a disabled field.
        dateField->SetValue(wxString());
        dateField->Disable();
    }
    else if (!dateField->IsEnabled())
    {
        // After an undo the date was emptied: a status needs its date again.
        dateField->SetValue(BookingDate);
        dateField->Enable();
    }

    // Enabled before the reasons are offered and disabled again if the box ends up empty.
    // ConfirmAction relies on this state to tell whether a reason applies.
    reasonBox->Enable();
    OfferReasons(actionId);
    if (reasonBox->GetCount() == 0)
        reasonBox->Disable();
}

int BulkStatusDialog::CountChecked() const
{
    return personList->GetCheckedCount();
}

void BulkStatusDialog::OnCheckAll(wxCommandEvent& event)
{
    personList->CheckAll(true);
}

void BulkStatusDialog::OnUncheckAll(wxCommandEvent& event)
{
    personList->CheckAll(false);
}

// Checks run from the date to the action to the ticks, and the first failure shows its message and
// ends the chain.
bool BulkStatusDialog::Validate()
{
    if (!BulkValidateDate(this, dateField))
        return false;
    if (actionList->GetSelection() == wxNOT_FOUND)
        return BulkRefuse(this, _("Nie wybrana akcja"));
    if (CountChecked() == 0)
        return BulkRefuse(this, _(L"Nie zaznaczono żadnej osoby na liście"));
    return true;
}

// The inputs are copied before the run, as LockControls disables the reason box and a later read
// would give reason 0. An empty result means that nothing was chosen or the user did not answer
// Yes.
std::optional<BulkStatusDialog::Action> BulkStatusDialog::ConfirmAction()
{
    const int selection = actionList->GetSelection();
    if (selection == wxNOT_FOUND)
        return std::nullopt;
    // A disabled reason box belongs to no status of the chosen action.
    const Action action{actionList->IdAt(selection), dateField->GetEnteredText(),
                        reasonBox->IsEnabled() ? reasonBox->GetSelectedId() : 0};
    const wxString caption = actionList->GetString(selection);
    wxString question;
    switch (action.id)
    {
    case kActionDateChange:
        question = _(L"Czy zmienić datę?");
        break;
    case kActionUndo:
        question = _(L"Czy wykonać: ") + "\n" + caption + "?";
        break;
    default:
        question = _(L"Czy zmienić status na: ") + caption + "?";
        break;
    }
    if (!BulkConfirm(this, question))
        return std::nullopt;
    return action;
}

wxString BulkStatusDialog::PersonCommand(const Action& action, long clientId) const
{
    // Each names the status the pupil was listed with: the engine refuses the
    // row when another workstation changed that status meanwhile.
    const wxString change =
        "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"%ld\" DATA2=\"%s\" STAT_OPIS=\"%ld\" "
        "STATUS_POPRZ=\"%ld\"/>";
    // With the listed status 1, choosing status 3 sends STATUS 3 and STATUS_POPRZ 1, while a date
    // change sends 1 in both and takes its reason from dateChangeReason.
    switch (action.id)
    {
    case kActionUndo:
        return FormatCommand("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS_POPRZ=\"%ld\" />",
                             clientId, long(listedStatus));
    case kActionDateChange:
        // The listed status stays; only its date moves.
        return FormatCommand(change, clientId, long(listedStatus), action.date, dateChangeReason,
                             long(listedStatus));
    // An id that is neither of the special actions is sent as the new status itself, so the two
    // special ids must not equal a real status.
    default:
        return FormatCommand(change, clientId, action.id, action.date, action.reason, long(listedStatus));
    }
}

bool BulkStatusDialog::RunForPerson(long row, const Action& action, long clientId)
{
    return BulkWriteForRow(personList, row, PersonCommand(action, clientId), 2);
}

// The date and reason can be disabled because the confirmed action already holds their values. The
// cancel button stays usable and is relabelled as the way to close the dialog.
void BulkStatusDialog::LockControls()
{
    okButton->Disable();
    cancelButton->SetLabel(_("Zamknij"));
    actionList->Disable();
    dateField->Disable();
    reasonBox->Disable();
}

// The event is not skipped, so the default handling of OK, which would close the dialog, does not
// run.
void BulkStatusDialog::OnOk(wxCommandEvent& event)
{
    // The search key sends OK too: one run only.
    if (runDone)
        return;
    if (!Validate())
        return;
    const std::optional<Action> action = ConfirmAction();
    if (!action)
        return;
    LockControls();
    runDone = true;
    // A refused row does not stop the run: the return value is not used, and the engine's answer
    // stays in the row's columns.
    for (long row = 0; row < personList->GetItemCount(); ++row)
    {
        if (personList->IsChecked(row))
            RunForPerson(row, *action, static_cast<long>(personList->GetItemData(row)));
    }
}
} // namespace szk
