/*
 * Shows one web enrolment or enquiry read-only and runs the follow-up actions from its toolbar.
 * The handling kind decides the layout in the constructor and the command names in Load, which
 * must succeed before the dialog is shown, since the handlers use the record id and the status
 * list it stores. Text fields carry the name of their data field, through which GetField finds
 * them. After a change of status or next contact, the shown values come from the action's dialog,
 * not from a second read of the record, and the history is rerun.
 */
#include "web/TWWW_Zapis.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "core/WebMessagingHooks.h"
#include "web/TWWW_DataNastKontakt.h"
#include "web/TWWW_Koment.h"
#include "web/TWWW_Obsluga.h"
#include "web/TWWW_Status.h"
#include "web/WebPhoneCall.h"

#include <span>
#include <string_view>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
struct FieldRow
{
    const wchar_t* caption;
    const char* field; // nullptr: the status name; "": an empty cell
    int width;
};
// The "Dane" grid, two label-field pairs a row.
const FieldRow kEnrolmentFields[] = {
    {L"Nazwisko", "NAZWISKO", 200},
    {L"Imię", "IMIE", 200},
    {L"Telefon1", "TELEFON1", -1},
    {L"Telefon2", "TELEFON2", -1},
    {L"E-mail", "E_MAIL", 200},
    {L"", "", 0},
    {L"Miasto", "MIASTO", 200},
    {L"Kierunek", "KIERUNEK", 200},
    {L"Status", nullptr, 150},
    {L"Data pobrania danych", "DATA", -1},
    {L"Źródło pozyskania", "ZRODLO_POZYSKANIA", 200},
    {L"", "", 0},
};
// An enquiry keeps the name in one field and has a single phone. The blank pairs after the first
// three fields give each of these a grid row of its own; an even number of pairs fills the four
// columns.
const FieldRow kContactFields[] = {
    {L"Nazwisko i imię", "NAZWISKO_IMIE", 300},
    {L"", "", 0},
    {L"Telefon", "TELEFON", 150},
    {L"", "", 0},
    {L"E-mail", "E_MAIL", 200},
    {L"", "", 0},
    {L"Miasto", "MIASTO", 200},
    {L"Kierunek", "KIERUNEK_NAZWA", 300},
    {L"Status", nullptr, 150},
    {L"Data pobrania danych", "DATA", -1},
    {L"Źródło pozyskania", "ZRODLO_POZYSKANIA", 200},
    {L"", "", 0},
};
} // namespace SZK_LOCAL
} // namespace

TWWW_Zapis::TWWW_Zapis(wxWindow* parent, const WebHandlingKind& handling)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      kind(handling)
{
    // An empty given-name field marks an enquiry; PersonName and PhoneNumber use the same test, so
    // the three must stay in step.
    const bool enrolment = *kind.givenNameField != '\0';
    SetTitle(enrolment ? _(L"Zapis WWW") : _(L"Kontakt z serwisu WWW"));
    tools = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTB_FLAT | wxTB_HORIZONTAL | wxTB_TEXT);
    tools->SetToolBitmapSize(wxSize(32, 32));
    const auto addTool = [this](int id, const wxString& caption, const char* icon)
    { tools->AddTool(id, caption, LoadProgramIcon(wxString("pics/") + icon, 32), caption); };
    addTool(CommentId, _(L"Dodaj komentarz"), "add.png");
    addTool(MailId, _(L"Wyślij e-mail"), "email.png");
    addTool(SmsId, _(L"Wyślij sms"), "pda.png");
    if (OperatorMayUse(kind.callRight))
        addTool(CallId, _(L"Zadzwoń"), "phone.png");
    addTool(StatusChangeId, _(L"Zmień status"), "ustawienia_listy.png");
    addTool(NextContactId, _(L"Zmień datę następnego kontaktu"), "cal.png");
    tools->Realize();
    // Without the messaging folder's dialogs, no e-mail nor SMS.
    tools->EnableTool(MailId, SchoolMailHook().IsSet());
    tools->EnableTool(SmsId, WebSmsHook().IsSet());

    auto* dataBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Dane"));
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    // std::span takes the array length into its type, so this choice compiles only while both
    // tables have the same number of rows, now 12 each: 48 controls or spacers would be wrong, 24
    // cells in six grid rows is right. A row added to one table needs one in the other.
    for (const SZK_LOCAL::FieldRow& row :
         enrolment ? std::span(SZK_LOCAL::kEnrolmentFields) : std::span(SZK_LOCAL::kContactFields))
    {
        // A blank pair still takes its two cells, or the pairs after it would move half a row to
        // the left. The null test comes first because the status row has no field name.
        if (row.field && *row.field == '\0')
        {
            grid->Add(20, 20);
            grid->Add(20, 20);
            continue;
        }
        grid->Add(new wxStaticText(dataBox->GetStaticBox(), wxID_ANY, wxGetTranslation(row.caption)), 0,
                  wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
        wxTextCtrl* field = nullptr;
        if (row.field)
        {
            auto* bound =
                new wxXmlTextCtrl(dataBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxTE_READONLY, wxDefaultValidator, row.field);
            fields.push_back(bound);
            field = bound;
        }
        else
        {
            // The status arrives as a code, so its box stays out of fields and Load writes the
            // looked-up name into it.
            statusField = new wxTextCtrl(dataBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                         wxDefaultSize, wxTE_READONLY);
            field = statusField;
        }
        field->SetMinSize(wxSize(row.width, -1));
        // The day the site gave comes with its time: both shown whole.
        if (row.field && std::string_view(row.field) == "DATA")
            field->SetMinSize(field->GetSizeFromTextSize(field->GetTextExtent("00-00-0000 00:00").x));
        grid->Add(field, 0, wxALIGN_CENTER_VERTICAL);
    }
    dataBox->Add(grid, 0, wxALL, 5);
    // An enquiry's text as the candidate wrote it on the site.
    if (!enrolment)
    {
        auto* text =
            new wxXmlTextCtrl(dataBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                              wxDefaultSize, wxTE_READONLY | wxTE_MULTILINE, wxDefaultValidator, "TRESC");
        text->SetMinSize(wxSize(-1, 60));
        fields.push_back(text);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(dataBox->GetStaticBox(), wxID_ANY, _(L"Treść zapytania")), 0, wxALL, 5);
        row->Add(text, 1, wxEXPAND);
        dataBox->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 5);
    }
    auto* nextBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    nextBox->Add(new wxStaticText(nextBox->GetStaticBox(), wxID_ANY, _(L"     Data następnego kontaktu")), 0,
                 wxALL | wxALIGN_CENTER_VERTICAL, 4);
    // This field is outside the tables but in fields, so Load fills it with the rest and
    // ShowNextContact can find it by name.
    auto* next = new wxXmlTextCtrl(nextBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxTE_READONLY, wxDefaultValidator, "DATA_NAST_KONTAKT");
    fields.push_back(next);
    nextBox->Add(next, 0, wxALIGN_CENTER_VERTICAL);
    auto* historyBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Historia operacji"));
    history = new wxXmlListCtrl(historyBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    historyBox->Add(history, 1, wxEXPAND);
    auto* top = new wxFlexGridSizer(5, 1, 0, 0);
    top->AddGrowableCol(0);
    // Rows count from 0: toolbar, data, next contact, history, button; so row 3, the history,
    // takes the spare height.
    top->AddGrowableRow(3);
    top->Add(tools, 0, wxEXPAND);
    top->Add(dataBox, 0, wxALL | wxEXPAND, 5);
    top->Add(nextBox, 0, wxALL | wxEXPAND, 5);
    top->Add(historyBox, 1, wxALL | wxEXPAND, 5);
    top->Add(new wxButton(this, wxID_CANCEL, _(L"Zamknij")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(top);
    SetSize(wxSize(1000, 480));
    Centre();

    Bind(wxEVT_TOOL, &TWWW_Zapis::OnComment, this, CommentId);
    Bind(wxEVT_TOOL, &TWWW_Zapis::OnCall, this, CallId);
    Bind(wxEVT_TOOL, &TWWW_Zapis::OnChangeStatus, this, StatusChangeId);
    Bind(wxEVT_TOOL, &TWWW_Zapis::OnNextContact, this, NextContactId);
    Bind(wxEVT_TOOL, &TWWW_Zapis::OnSendEmail, this, MailId);
    Bind(wxEVT_TOOL, &TWWW_Zapis::OnSendSms, this, SmsId);
}

void TWWW_Zapis::MakeView()
{
    tools->Disable();
}

wxXmlTextCtrl* TWWW_Zapis::GetField(const wxString& name) const
{
    for (wxXmlTextCtrl* field : fields)
    {
        if (field->GetName() == name)
            return field;
    }
    return nullptr;
}

// The id and the list are stored before the read, and the list must outlive the dialog. The result
// covers the history too: it can be false although the fields are already filled.
bool TWWW_Zapis::Load(long id, TEngineRecordset& list)
{
    recordId = id;
    statuses = &list;
    TEngineQuery record;
    // The family and the key become part of the format itself, so neither may hold a percent sign;
    // only the id is substituted.
    if (!record.Execute(FormatCommand(
            wxString("<") + kind.family + " TYP_AKCJI=\"DANE\" " + kind.key + "=\"%ld\"/>", id)))
        return false;
    for (wxXmlTextCtrl* field : fields)
        field->XmlFieldLoad(record);
    status = record.GetFieldLongOrZero("STATUS");
    statusField->ChangeValue(StatusName(status));
    // This runs after the fields are loaded because it replaces the date as read with the form
    // FormatDate gives; a date that cannot be parsed shows as empty text.
    const wxDateTime next = ParseDate(record.GetField("DATA_NAST_KONTAKT"));
    nextContact = next.IsValid() ? FormatDate(next) : wxString();
    ShowNextContact();
    history->SetColumns("DATA_WPISU,USER_NAME,OPIS,OPIS_D");
    history->SetColumnCaption("USER_NAME", "OPERATOR");
    history->SetColumnWidths("DATA_WPISU:150,USER_NAME:150,OPIS:200,OPIS_D:400");
    return history->LoadWithKey(
        FormatCommand("<HISTORIA_LISTA TABELA=\"%s\" ID_ELEMENT=\"%ld\"/>", kind.family, id), "ID_HISTORIA");
}

// The lookup moves the current row of the opener's status list, so code that relies on that
// position must not call this in between. A code not in the list, or no list yet, gives the
// unknown-status text.
wxString TWWW_Zapis::StatusName(long code)
{
    if (statuses && statuses->Locate("ID_WLASNE", wxString::Format("%ld", code)))
        return statuses->GetField("WARTOSC_TEKST", TFieldNameKind::Original);
    return _(L"NIEZNANY STATUS");
}

void TWWW_Zapis::ShowNextContact()
{
    if (wxXmlTextCtrl* next = GetField("DATA_NAST_KONTAKT"))
        next->ChangeValue(nextContact);
}

// The result of GetField is not tested, so the kind must name fields present in its table. Surname
// Nowak and given name Anna give "Nowak Anna".
wxString TWWW_Zapis::PersonName() const
{
    wxString name = GetField(kind.surnameField)->GetValue();
    if (*kind.givenNameField)
        name += " " + GetField(kind.givenNameField)->GetValue();
    return name;
}

// An enquiry's layout has only TELEFON, so it returns before the two enrolment fields are asked
// for. For an enrolment the second number wins and the first is used only when the second is
// empty; with both empty the result is empty, which the callers test.
wxString TWWW_Zapis::PhoneNumber() const
{
    if (*kind.givenNameField == '\0')
        return GetField("TELEFON")->GetValue();
    const wxString second = GetField("TELEFON2")->GetValue();
    return second.empty() ? GetField("TELEFON1")->GetValue() : second;
}

void TWWW_Zapis::OnComment(wxCommandEvent&)
{
    TWWW_Koment dialog(this, kind);
    dialog.SetRecord(recordId, PersonName());
    if (dialog.ShowModal() == wxID_OK)
        history->Rerun();
}

void TWWW_Zapis::OnCall(wxCommandEvent&)
{
    const wxString number = PhoneNumber();
    if (number.empty())
        return;
    if (CallWebRecord(this, kind, recordId, number))
        history->Rerun();
}

// An empty address is caught before the format check to give its own message. The hook is called
// without a test, relying on the constructor disabling the tool when no hook is set.
void TWWW_Zapis::OnSendEmail(wxCommandEvent&)
{
    wxXmlTextCtrl* field = GetField("E_MAIL");
    const wxString address = field ? field->GetValue() : wxString();
    const auto refuse = [this](const wxString& text)
    { wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this); };
    if (address.empty())
        return refuse(_(L"Adres e-mail jest pusty"));
    if (!IsValidEmail(address))
        return refuse(wxString::Format(_(L"Błędny adres e-mail: %s"), address));
    SchoolMailHook()(this, address, wxString());
}

void TWWW_Zapis::OnSendSms(wxCommandEvent&)
{
    const wxString number = PhoneNumber();
    if (number.empty())
    {
        wxMessageBox(_(L"Wybrana osoba nie ma określonego numeru telefonu"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // The hook takes a list of record id and number pairs; here the list holds one pair.
    WebSmsHook()(this, kind.family, {{recordId, number}});
}

void TWWW_Zapis::OnNextContact(wxCommandEvent&)
{
    TWWW_DataNastKontakt dialog(this, kind);
    // The dialog is shown only if its own load succeeded; a failed load or a cancel leaves the
    // field and the history as they were.
    if (!dialog.Load(recordId) || dialog.ShowModal() != wxID_OK)
        return;
    nextContact = dialog.GetDate();
    ShowNextContact();
    history->Rerun();
}

void TWWW_Zapis::OnChangeStatus(wxCommandEvent&)
{
    TWWW_Status dialog(this, kind);
    // Load must have run before, as the status list pointer is dereferenced without a test.
    if (!dialog.Load(recordId, *statuses) || dialog.ShowModal() != wxID_OK)
        return;
    status = dialog.GetNewStatus();
    statusField->ChangeValue(StatusName(status));
    // An empty date means that no next contact was saved with the status, so the earlier one stays
    // on show and in nextContact.
    if (!dialog.GetNextContactDate().empty())
    {
        nextContact = dialog.GetNextContactDate();
        ShowNextContact();
    }
    history->Rerun();
}
} // namespace szk
