#include "school/TFZakwZmStatus.h"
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
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
const wxString TFZakwZmStatusChangeFormat =
    "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%s\" STATUS=\"%d\" DATA2=\"%s\" STAT_OPIS=\"%ld\"/>";
const wxString TFZakwZmStatusPlaceholder = "%ld";
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TFZakwZmStatus, wxDialog)
    EVT_BUTTON(wxID_OK, TFZakwZmStatus::OnOk)
    EVT_MENU(wxID_OK, TFZakwZmStatus::OnOk)
    EVT_COMBOBOX(TFZakwZmStatus::ID_ACTION, TFZakwZmStatus::OnActionSelected)
    EVT_BUTTON(TFZakwZmStatus::ID_CHECK_ALL, TFZakwZmStatus::CheckAll)
    EVT_BUTTON(TFZakwZmStatus::ID_UNCHECK_ALL, TFZakwZmStatus::UncheckAll)
wxEND_EVENT_TABLE()
    // clang-format on

    TFZakwZmStatus::TFZakwZmStatus(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* upperBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    hint = new wxStaticText(upperBox, wxID_ANY, _(L"Wybierz uczniów którym chcesz zmienić status"));
    checkAllButton = new wxButton(upperBox, ID_CHECK_ALL, _("Zaznacz wszystkich"));
    uncheckAllButton = new wxButton(upperBox, ID_UNCHECK_ALL, _("Odznacz wszystkich"));
    residentList =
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

    SetTitle(_(L"Zmiana statusu mieszkańców"));
    actionList->SetMinSize(wxSize(300, 21));
    actionList->SetSelection(wxNOT_FOUND);
    reasonBox->SetMinSize(wxSize(300, 21));
    reasonBox->SetSelection(wxNOT_FOUND);
    reasonBox->Disable();

    residentList->InsertColumn(0, " ", wxLIST_FORMAT_LEFT, 50);
    residentList->InsertColumn(1, _(L"Nazwisko i imię"), wxLIST_FORMAT_LEFT, 150);
    residentList->InsertColumn(2, _("Wynik"), wxLIST_FORMAT_LEFT, 50);
    residentList->InsertColumn(3, _("Opis"), wxLIST_FORMAT_LEFT, 500);

    DoLayout();
    SetSize(wxSize(730, 570));
    Centre();
    SetSearchAccelerator(this);
}

TFZakwZmStatus::~TFZakwZmStatus() = default;

void TFZakwZmStatus::DoLayout()
{
    auto* upper = new wxStaticBoxSizer(static_cast<wxStaticBox*>(hint->GetParent()), wxVERTICAL);
    upper->Add(hint, 0, wxALL, 5);
    auto* checkButtons = new wxBoxSizer(wxHORIZONTAL);
    checkButtons->Add(checkAllButton, 0, wxALL, 5);
    checkButtons->Add(uncheckAllButton, 0, wxALL, 5);
    upper->Add(checkButtons, 0, 0, 0);
    upper->Add(residentList, 1, wxALL | wxEXPAND, 5);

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
    top->Add(upper, 1, wxALL | wxEXPAND, 5);
    top->Add(lower, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(top);
    Layout();
}

void TFZakwZmStatus::Init(long elementId)
{
    this->elementId = elementId;
    LoadResidents();
    LoadReasons();
    BuildActions(1);
}

bool TFZakwZmStatus::LoadResidents()
{
    rowCount = 0;
    TEngineQuery query;
    const wxString command = FormatCommand("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\">"
                                           "<ID_KATEGORIA WARTOSC=\"%ld\"/>"
                                           "<STATUS WARTOSC=\"%ld\"/>"
                                           "<RODZAJ_LISTY WARTOSC=\"%ld\"/>"
                                           "</TRANSAKCJA>",
                                           elementId, 1L, 3L);
    if (!query.Execute(command, true, false))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
        AddResidentRow(StrToLong(rows.GetField("ID_KLIENT", 2)), rows.GetField("NAZWISKO", 2),
                       rows.GetField("IMIE", 2));
    if (rowCount == 0)
        return BulkRefuse(this, _("Lista osob jest pusta"));
    return true;
}

void TFZakwZmStatus::AddResidentRow(long clientId, const wxString& surname, const wxString& name)
{
    const long item = residentList->InsertItem(rowCount, " ");
    residentList->SetItemData(item, clientId);
    residentList->SetItem(item, 1, wxString::Format("%ld. %s %s", long(rowCount + 1), surname, name));
    ++rowCount;
}

bool TFZakwZmStatus::LoadReasons()
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\" STATUS=\"%d\"/>", "ST_SKRESL", 1)))
        return false;
    reasons.Clear();
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
        AddChoiceItem(reasons, StrToLong(rows.GetField("ID_PARAMETR", 2)), rows.GetField("WARTOSC_TEKST", 2));
    return true;
}

void TFZakwZmStatus::BuildActions(int status)
{
    listedStatus = status;
    actionList->Clear();
    if (status != 1)
        return;
    actionList->AppendWithId(_(L"Skreślony z listy"), 4);
    actionList->AppendWithId(_("Rezygnacja"), 6);
    actionList->AppendWithId(_("Zmiana daty"), kActionDateChange);
    actionList->AppendWithId(_(L"Cofnięcie przyjęcia"), kActionUndo);
    dateField->Enable();
    dateField->SetValue(BookingDate);
    actionList->SetSelection(wxNOT_FOUND);
}

void TFZakwZmStatus::OnActionSelected(wxCommandEvent& event)
{
    const int selection = actionList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const wxString text = actionList->GetString(selection);
    if (text.StartsWith("Zmiana"))
    {
        dateField->SetValue(BookingDate);
        dateField->Enable();
    }
    else if (text.StartsWith("Cof"))
    {
        dateField->SetValue(wxString());
        dateField->Disable();
    }
    else if (!dateField->IsEnabled())
    {
        // After an undo the date was emptied: a status needs its date again.
        dateField->SetValue(BookingDate);
        dateField->Enable();
    }

    reasonBox->Enable();
    if (selection == 0)
        reasonBox->SetIdList(reasons);
    if (reasonBox->GetCount() == 0)
        reasonBox->Disable();
}

int TFZakwZmStatus::CountChecked() const
{
    return residentList->GetCheckedCount();
}

void TFZakwZmStatus::CheckAll(wxCommandEvent& event)
{
    residentList->CheckAll(true);
}

void TFZakwZmStatus::UncheckAll(wxCommandEvent& event)
{
    residentList->CheckAll(false);
}

bool TFZakwZmStatus::Validate()
{
    if (!BulkValidateDate(this, dateField))
        return false;
    if (actionList->GetSelection() == wxNOT_FOUND)
        return BulkRefuse(this, _("Nie wybrana akcja"));
    if (CountChecked() == 0)
        return BulkRefuse(this, _(L"Nie zaznaczono żadnej osoby na liście"));
    return true;
}

wxString TFZakwZmStatus::BuildCommand()
{
    const int selection = actionList->GetSelection();
    if (selection == wxNOT_FOUND)
        return wxString();
    const long code = actionList->IdAt(selection);
    const wxString text = actionList->GetString(selection);
    const long reason = reasonBox->GetSelectedId();
    const wxString date = dateField->GetEnteredText();

    if (text.StartsWith("Zmiana daty"))
    {
        if (!BulkConfirm(this, _(L"Czy zmienić datę?")))
            return wxString();
        return FormatCommand(TFZakwZmStatusChangeFormat, TFZakwZmStatusPlaceholder, listedStatus, date, 0L);
    }
    if (text.StartsWith("Cof"))
    {
        if (!BulkConfirm(this, _(L"Czy wykonać: ") + "\n" + text + "?"))
            return wxString();
        return FormatCommand("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"%s\" />", TFZakwZmStatusPlaceholder);
    }
    if (!BulkConfirm(this, _(L"Czy zmienić status na: ") + text + "?"))
        return wxString();
    return FormatCommand(TFZakwZmStatusChangeFormat, TFZakwZmStatusPlaceholder, int(code), date, reason);
}

bool TFZakwZmStatus::ExecuteForPerson(long row, const wxString& commandTemplate)
{
    // The client id is the command's first attribute: the first placeholder.
    wxString command = commandTemplate;
    command.Replace(TFZakwZmStatusPlaceholder,
                    wxString::Format("%ld", static_cast<long>(residentList->GetItemData(row))), false);
    return BulkWriteForRow(residentList, row, command, 2);
}

void TFZakwZmStatus::LockAfterSave()
{
    okButton->Disable();
    actionList->Disable();
    dateField->Disable();
    reasonBox->Disable();
    cancelButton->SetLabel(_("Zamknij"));
}

void TFZakwZmStatus::OnOk(wxCommandEvent& event)
{
    // The search key sends OK too: one run only.
    if (runDone)
        return;
    if (!Validate())
        return;
    const wxString commandTemplate = BuildCommand();
    if (commandTemplate.empty())
        return;
    LockAfterSave();
    runDone = true;
    for (long row = 0; row < residentList->GetItemCount(); ++row)
    {
        if (residentList->IsChecked(row))
            ExecuteForPerson(row, commandTemplate);
    }
}
} // namespace szk
