/*
 * Shows one leaver's data, consents and operation history read-only, and starts the follow-up
 * actions from a toolbar. The constructor builds the controls and files them by field name in two
 * maps; Load then fills them from one record, so it has to succeed before the dialog is shown. The
 * action handlers work from what those controls show, not from a new read of the record. Those
 * that change data open their own dialog, copy its result back into the controls and run the
 * history again. The status table is borrowed from the caller and must outlive the dialog.
 */
#include "leavers/TFOO_Przeglad.h"

#include "controls/MeasuredCaption.h"
#include "controls/TMeasuredToolBar.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "leavers/LeaverMail.h"
#include "leavers/LeaverPhoneCall.h"
#include "leavers/LeaverRights.h"
#include "leavers/LeaverRules.h"
#include "leavers/TFOO_DataNastKontakt.h"
#include "leavers/TFOO_Koment.h"
#include "leavers/TFOO_Status.h"
#include "leavers/TFOO_ZgodyMarketingowe.h"
#include "leavers/TFOO_sms.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The grid of "Dane": caption and field, twice a row; an empty field name
// leaves the cell empty, "#STATUS" is the status name (no field).
struct Cell
{
    const wchar_t* caption;
    const char* field;
};
// Ten cells of two items each fill five rows of the four-column grid. The empty pair after MIASTO
// completes its row, so that "Status słuchacza" starts a new one.
constexpr Cell kCells[] = {
    {L"Nazwisko", "NAZWISKO"},     {L"Imię", "IMIE"},
    {L"E-mail", "E_MAIL"},         {L"Telefon", "TELEFON2"},
    {L"Miasto", "MIASTO"},         {L"", ""},
    {L"Status słuchacza", "OPIS"}, {L"Czas statusu", "DATA_WPISU"},
    {L"Status", "#STATUS"},        {L"     Data następnego kontaktu", "DATA_NAST_KONTAKT"},
};
// The order is tied to the two loops in the constructor: the first two boxes go into the data
// grid, the last three into the consent box. The names are also the record fields Load reads.
constexpr const char* kFlagBoxes[] = {"OSOBA_STATUS", "KANDYDAT_STATUS", "WYS_SMS", "WYS_MAIL",
                                      "WYS_TELEFON"};
} // namespace SZK_LOCAL
} // namespace

TFOO_Przeglad::TFOO_Przeglad(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    SetTitle(_(L"Przegląd danych słuchacza"));
    tools = new TMeasuredToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxTB_FLAT | wxTB_HORIZONTAL | wxTB_TEXT);
    tools->SetToolBitmapSize(wxSize(32, 32));
    // The caption is passed twice, as the text under the icon and as the tooltip.
    const auto add = [this](int id, const wxString& caption, const char* icon)
    { tools->AddTool(id, caption, LoadProgramIcon(wxString("pics/") + icon, 32), caption); };
    add(CommentId, _(L"Dodaj komentarz"), "add.png");
    add(MailId, _(L"Wyślij e-mail"), "email.png");
    add(SmsId, _(L"Wyślij sms"), "pda.png");
    add(CallId, _(L"Zadzwoń"), "phone.png");
    add(StatusChangeId, _(L"Zmień status"), "ustawienia_listy.png");
    add(NextContactId, _(L"Zmień datę następnego kontaktu"), "cal.png");
    add(ConsentsId, _(L"Zgody marketingowe"), "apply.png");
    tools->Realize();

    auto* dataBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Dane"));
    auto* grid = new wxFlexGridSizer(4, 5, 5);
    grid->AddGrowableCol(3);
    for (const SZK_LOCAL::Cell& cell : SZK_LOCAL::kCells)
    {
        auto* caption = NewMeasuredCaption(dataBox->GetStaticBox(), wxGetTranslation(cell.caption));
        grid->Add(caption, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        if (*cell.field == '\0')
        {
            // The grid fills strictly in order, so the missing field still needs an item; without
            // it every later caption and field would shift by one column.
            grid->AddSpacer(0);
            continue;
        }
        auto* field = new wxTextCtrl(dataBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                     wxSize(200, -1), wxTE_READONLY, wxDefaultValidator, cell.field);
        fields[cell.field] = field;
        // Kept so that ApplyRights can hide the caption together with its field.
        if (wxString(cell.field) == "TELEFON2")
            phoneCaption = caption;
        grid->Add(field, 0, wxEXPAND);
    }
    const wchar_t* flagCaptions[] = {L"Aktywny", L"Kandydat"};
    for (int i = 0; i < 2; ++i)
    {
        grid->Add(NewMeasuredCaption(dataBox->GetStaticBox(), wxGetTranslation(flagCaptions[i])), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        auto* box = new wxCheckBox(dataBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, SZK_LOCAL::kFlagBoxes[i]);
        boxes[SZK_LOCAL::kFlagBoxes[i]] = box;
        grid->Add(box, 0, wxALIGN_CENTER_VERTICAL);
    }
    dataBox->Add(grid, 0, wxALL | wxEXPAND, 5);

    auto* consentBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _(L"Zgoda na kontakt"));
    const wchar_t* consentCaptions[] = {L"Otrzymywanie wiadomości SMS", L"Otrzymywanie wiadomości e-mail",
                                        L"Kontakt telefoniczny"};
    // The consent names start at index 2 of kFlagBoxes: i = 0 takes WYS_SMS and i = 2 takes
    // WYS_TELEFON. The captions above must stay in the same order.
    for (int i = 0; i < 3; ++i)
    {
        auto* box = new wxCheckBox(consentBox->GetStaticBox(), wxID_ANY, wxGetTranslation(consentCaptions[i]),
                                   wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                   SZK_LOCAL::kFlagBoxes[i + 2]);
        boxes[SZK_LOCAL::kFlagBoxes[i + 2]] = box;
        consentBox->Add(box, 0, wxALL, 5);
        if (i < 2)
            consentBox->AddSpacer(30);
    }
    // The boxes only show: a click is undone at once.
    for (auto& [name, box] : boxes)
    {
        // A plain copy of the pointer for the lambda, as a structured binding cannot be captured
        // before C++20. The box has already switched when the event arrives, so inverting it
        // restores the loaded value; SetValue sends no event, so the handler does not call itself.
        wxCheckBox* shown = box;
        shown->Bind(wxEVT_CHECKBOX, [shown](wxCommandEvent&) { shown->SetValue(!shown->GetValue()); });
    }

    auto* groupBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    groupBox->Add(NewMeasuredCaption(groupBox->GetStaticBox(), _(L"Ostatnia grupa")), 0,
                  wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* path = new wxTextCtrl(groupBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                wxSize(650, -1), wxTE_READONLY, wxDefaultValidator, "SCIEZKA");
    fields["SCIEZKA"] = path;
    groupBox->Add(path, 1, wxALL | wxEXPAND, 5);

    auto* historyBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Historia operacji"));
    history = new wxXmlListCtrl(historyBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    historyBox->Add(history, 1, wxEXPAND | wxALL, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(tools, 0, wxEXPAND);
    top->Add(dataBox, 0, wxALL | wxEXPAND, 5);
    top->Add(consentBox, 0, wxALL | wxEXPAND, 5);
    top->Add(groupBox, 0, wxALL | wxEXPAND, 5);
    top->Add(historyBox, 1, wxALL | wxEXPAND, 5);
    top->Add(new wxButton(this, wxID_CANCEL, _(L"Zamknij")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(top);
    SetSize(wxSize(800, 600));
    CentreOnParent();

    // Pairs each toolbar id with a handler that takes no event, so one loop can bind them all. A
    // new tool needs an entry here as well as an add() call above.
    const std::pair<int, void (TFOO_Przeglad::*)()> handlers[] = {
        {CommentId, &TFOO_Przeglad::OnAddComment},
        {MailId, &TFOO_Przeglad::OnSendEmail},
        {SmsId, &TFOO_Przeglad::OnSendSms},
        {CallId, &TFOO_Przeglad::OnCall},
        {StatusChangeId, &TFOO_Przeglad::OnChangeStatus},
        {NextContactId, &TFOO_Przeglad::OnChangeNextContact},
        {ConsentsId, &TFOO_Przeglad::OnMarketingConsents},
    };
    for (const auto& [id, handler] : handlers)
        Bind(
            wxEVT_MENU, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    // Comes last, as it needs the finished toolbar, the TELEFON2 field and its caption.
    ApplyRights();
}

// With rights control on, a caller does not see the number; without the
// call right there is no call.
void TFOO_Przeglad::ApplyRights()
{
    // Without rights control both the number and the call tool stay.
    if (!RightsControl)
        return;
    if (OperatorMayUse(RightLeaverCall))
    {
        // Only the display goes: Load still fills the hidden field, and OnCall and OnSendSms take
        // the number from it.
        phoneCaption->Hide();
        fields["TELEFON2"]->Hide();
    }
    else
    {
        tools->DeleteTool(CallId);
        // The toolbar has to be laid out again after a tool is removed.
        tools->Realize();
    }
}

// Returns null for an unknown name. It uses find because operator[] would add an empty entry and
// is not available in a const method.
wxTextCtrl* TFOO_Przeglad::GetField(const wxString& name) const
{
    const auto found = fields.find(name);
    return found == fields.end() ? nullptr : found->second;
}

wxCheckBox* TFOO_Przeglad::GetBox(const wxString& name) const
{
    const auto found = boxes.find(name);
    return found == boxes.end() ? nullptr : found->second;
}

void TFOO_Przeglad::MakeView()
{
    tools->Disable();
}

// Fills the controls in two passes: first every field gets the raw record value, then the status,
// city, status change and days are replaced by their readable form. The second pass must stay
// after the loop, or the raw values would overwrite it. If the record cannot be read, the controls
// keep what they had.
bool TFOO_Przeglad::Load(long id, TEngineRecordset& table)
{
    leaverId = id;
    statuses = &table;
    TEngineQuery record;
    if (!record.Execute(FormatCommand("<ODCHODZACY TYP_AKCJI=\"DANE\" ID_HISTORIA=\"%ld\"/>", id)))
        return false;
    for (auto& [name, field] : fields)
    {
        // "#STATUS" is not a record field; its text is looked up from the status code further
        // down.
        if (name != "#STATUS")
            field->ChangeValue(record.GetField(name));
    }
    for (auto& [name, box] : boxes)
        box->SetValue(LeaverFlagSet(record.GetField(name)));
    status = record.GetFieldLongOrZero("STATUS");
    fields["#STATUS"]->ChangeValue(LeaverStatusName(table, wxString::Format("%ld", status)));
    clientId = record.GetFieldLongOrZero("ID_KLIENT");
    nextContact = record.GetField("DATA_NAST_KONTAKT");
    const wxString path = record.GetField("SCIEZKA");
    // The city is the first part of the group path: "A/B/C" gives "A". A path without a slash is
    // shown whole, and an empty one leaves the field empty.
    fields["MIASTO"]->ChangeValue(path.Contains("/") ? path.BeforeFirst('/') : path);
    fields["OPIS"]->ChangeValue(LeaverStatusChangeLabel(record.GetField("OPIS")));
    // The days as the list shows them: in the operator's format.
    for (const char* day : {"DATA_WPISU", "DATA_NAST_KONTAKT"})
        fields[day]->ChangeValue(FormatLeaverCell(table, day, record.GetField(day)));
    history->SetColumns("DATA_WPISU,USER_NAME,OPIS,OPIS_D");
    history->SetColumnWidths("DATA_WPISU:150,USER_NAME:150,OPIS:200,OPIS_D:250");
    history->SetColumnCaptions("USER_NAME:OPERATOR");
    history->LoadWithKey(
        FormatCommand("<HISTORIA_LISTA TABELA=\"ODCHODZACY\" ID_ELEMENT=\"%ld\"/>", leaverId), "ID_HISTORIA");
    return true;
}

void TFOO_Przeglad::Refuse(const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_WARNING, this);
}

void TFOO_Przeglad::OnAddComment()
{
    TFOO_Koment dialog(this);
    dialog.Init(leaverId, fields["NAZWISKO"]->GetValue(), fields["IMIE"]->GetValue());
    if (dialog.ShowModal() == wxID_OK)
        history->Rerun();
}

// The checks run from consent to empty address to malformed address, and the first that fails
// names the reason and stops. The consent box can be relied on to show the loaded or last saved
// value, since clicks on it are undone.
void TFOO_Przeglad::OnSendEmail()
{
    if (!boxes["WYS_MAIL"]->GetValue())
        return Refuse(_(L"Słuchacz nie wyraził zgody na otrzymywanie wiadomości e-mail"));
    const wxString address = fields["E_MAIL"]->GetValue();
    if (address.empty())
        return Refuse(_(L"Adres e-mail jest pusty"));
    if (!IsValidEmail(address))
        return Refuse(wxString::Format(_(L"Błędny adres e-mail: %s"), address));
    SendLeaverMail(this, address, false);
}

void TFOO_Przeglad::OnSendSms()
{
    if (!boxes["WYS_SMS"]->GetValue())
        return Refuse(_(L"Słuchacz nie wyraził zgody na otrzymywanie wiadomości sms"));
    const wxString phone = fields["TELEFON2"]->GetValue();
    if (phone.empty())
        return Refuse(_(L"Numer telefonu nie jest określony"));
    TFOO_sms dialog(this);
    // When the preparation fails the dialog is never shown; the recipient is added only
    // afterwards.
    if (!dialog.Prepare())
        return;
    dialog.AddRecipient(wxString::Format("%ld", leaverId), fields["NAZWISKO"]->GetValue(),
                        fields["IMIE"]->GetValue(), phone, wxString::Format("%ld", clientId));
    dialog.ShowModal();
}

void TFOO_Przeglad::OnCall()
{
    if (!boxes["WYS_TELEFON"]->GetValue())
        return Refuse(_(L"Słuchacz nie wyraził zgody na kontakt telefoniczny"));
    const wxString phone = fields["TELEFON2"]->GetValue();
    if (phone.empty())
        return Refuse(_(L"Numer telefonu nie jest określony"));
    // The history is run again only when CallLeaver reports success.
    if (!CallLeaver(this, leaverId, phone, clientId))
        return;
    history->Rerun();
}

void TFOO_Przeglad::OnChangeStatus()
{
    TFOO_Status dialog(this);
    // The dialog gets the same borrowed table, so both windows name the statuses alike. A failed
    // load or a cancel leaves the status and the history as they were.
    if (!dialog.Load(leaverId, *statuses) || dialog.ShowModal() != wxID_OK)
        return;
    status = dialog.GetNewStatus();
    fields["#STATUS"]->ChangeValue(LeaverStatusName(*statuses, wxString::Format("%ld", status)));
    history->Rerun();
}

void TFOO_Przeglad::OnChangeNextContact()
{
    TFOO_DataNastKontakt dialog(this);
    if (!dialog.Load(leaverId) || dialog.ShowModal() != wxID_OK)
        return;
    // The member is what GetNextContactDate hands to the caller and the field is what the operator
    // sees, so both take the saved day.
    nextContact = dialog.GetNextContactDate();
    fields["DATA_NAST_KONTAKT"]->ChangeValue(nextContact);
    history->Rerun();
}

void TFOO_Przeglad::OnMarketingConsents()
{
    TFOO_ZgodyMarketingowe dialog(this);
    if (!dialog.Load(leaverId) || dialog.ShowModal() != wxID_OK)
        return;
    // Setting the boxes from code sends no click event, so the undo handler does not reverse them.
    // The e-mail, sms and call actions follow the new consents from here on.
    boxes["WYS_SMS"]->SetValue(dialog.GetSmsConsent());
    boxes["WYS_MAIL"]->SetValue(dialog.GetMailConsent());
    boxes["WYS_TELEFON"]->SetValue(dialog.GetPhoneConsent());
    history->Rerun();
}
} // namespace szk
