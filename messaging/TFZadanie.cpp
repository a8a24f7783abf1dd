/*
 * Edits one scheduled report task by filling in the hooks of IDialog: BuildReadCommand asks for
 * the record, AfterLoad spreads it over the controls, Validate checks them, and the insert and
 * update builders turn them into one XML save. The chosen report drives the rest: ExamineReport
 * looks it up in TemplateTable and sets reportKind, which decides whether the group area shows,
 * whether a group is required and whether its id is sent. The change counter read with the record
 * goes back with the update. Recipients are saved with the task, so an incomplete read of them
 * blocks saving.
 */
#include "messaging/TFZadanie.h"

#include "controls/FormWalkers.h"
#include "controls/MyDatePicker.h"
#include "controls/TemplateChoice.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/SharedHelpers.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"
#include "forms/TPMailKontoWybor.h"
#include "forms/TPTabMailAdresaci.h"
#include "lists/TPanelOkCancel.h"
#include "lists/TWyborGrupy.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
// POLACZENIE TYP of a task's recipients.
constexpr long kRecipientLink = 7;
// These keys are compared with the template's NAZWA field to tell the two sorts of report apart.
constexpr const char* kGroupReportKey = "u.grupa";
constexpr const char* kReportKey = "u.raport";
// Print-template kinds of the two keys.
constexpr int kGroupTemplateKind = 30;
constexpr int kReportTemplateKind = 34;

// "]]>" cannot stand inside CDATA.
wxString CdataText(wxString text)
{
    text.Replace("]]>", "<-CEND->");
    return text;
}

// "hh:nn" with both parts typed and in range.
bool IsWholeTime(const wxString& text)
{
    if (text.length() != 5 || text[2] != ':')
        return false;
    long hours = 0, minutes = 0;
    return text.Left(2).ToLong(&hours) && text.Mid(3).ToLong(&minutes) && text.Left(2).IsNumber() &&
           text.Mid(3).IsNumber() && hours < 24 && minutes < 60;
}
} // namespace

TFZadanie::TFZadanie(wxWindow* parent, wxWindowID id) : IDialog(parent, id, _("Zadanie terminowe"))
{
    // The group button and path sit on a panel of their own so that ExamineReport can show or hide
    // them in one call.
    groupArea = new wxPanel(this, wxID_ANY);
    auto* groupBox = new wxStaticBoxSizer(wxHORIZONTAL, groupArea, wxEmptyString);
    auto* groupButton = new wxButton(groupBox->GetStaticBox(), ID_GROUP, _("Grupa"));
    groupButton->SetMinSize(wxSize(100, -1));
    groupPath = new wxTextCtrl(groupBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                               wxDefaultSize, wxTE_READONLY | wxTE_MULTILINE | wxTE_CHARWRAP);
    groupPath->SetMinSize(wxSize(-1, 40));
    groupBox->Add(groupButton, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 10);
    groupBox->Add(groupPath, 1, wxLEFT | wxEXPAND, 5);
    groupArea->SetSizer(groupBox);

    auto* accountBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    auto* grid = new wxFlexGridSizer(2, 5, 0);
    const auto caption = [&](const wxString& text)
    { grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALL, 5); };
    name = new wxXmlTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "NAZWA");
    name->SetMinSize(wxSize(400, -1));
    report = new wxComboBoxId(this, ID_REPORT, wxEmptyString, wxDefaultPosition, wxSize(400, -1), 0, nullptr,
                              wxCB_READONLY | wxCB_DROPDOWN);
    report->SetMinSize(wxSize(400, -1));
    description =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    description->SetMinSize(wxSize(400, 100));
    date = new MyDatePicker(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                            wxDP_DROPDOWN | wxDP_ALLOWNONE | wxDP_SHOWCENTURY);
    time = new wxMaskedTextCtrl(this, wxID_ANY);
    period = new wxXmlComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                               wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "POWTARZANIE");
    period->SetMinSize(wxSize(200, -1));
    repeatValue = new wxXmlMaskedTextCtrl(this, wxID_ANY);
    recipients = new TPTabMailAdresaci(this);
    recipients->GetList()->SetMinSize(wxSize(400, 150));
    recipients->SetMinSize(wxSize(400, 150));
    body = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    body->SetMinSize(wxSize(400, 100));
    account = new TPMailKontoWybor(accountBox->GetStaticBox());
    accountBox->Add(account, 0, wxEXPAND);

    caption(_("Nazwa zadania"));
    grid->Add(name, 0, wxEXPAND);
    caption(_("Raport"));
    grid->Add(report, 0, wxEXPAND);
    caption(_("Opis"));
    grid->Add(description, 0, wxEXPAND);
    caption(_("Termin wykonania"));
    auto* when = new wxBoxSizer(wxHORIZONTAL);
    when->Add(date, 0, wxRIGHT, 5);
    when->Add(time, 0);
    grid->Add(when, 0);
    caption(_("Powtarzanie - okres"));
    grid->Add(period, 0);
    caption(_(L"Powtarzanie - wartość"));
    grid->Add(repeatValue, 0);
    caption(_("E-mail: adresaci"));
    grid->Add(recipients, 1, wxEXPAND);
    caption(_(L"E-mail: treść"));
    grid->Add(body, 0, wxEXPAND);
    grid->AddGrowableCol(1);
    // Counting from 0, row 6 holds the recipients, after name, report, description, time, period
    // and repeat value. Adding a row above it means changing this index.
    grid->AddGrowableRow(6);

    changedBy = new wxStaticText(this, wxID_ANY, wxEmptyString);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxALL | wxEXPAND, 10);
    top->Add(accountBox, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
    top->Add(groupArea, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
    top->Add(changedBy, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 10);
    top->Add(new TPanelOkCancel(this), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // The fit is made while the group area is still visible, so the window has room for it
    // whenever it is shown again.
    SetSizerAndFit(top);
    CentreOnScreen();

    SetInsertMessage(_(L"Nowe zadanie zostało zapisane"));
    SetUpdateMessage(_(L"Dane zadania zostały zmienione"));
    OfferReloadOnConflict(*this);
    // The button lies inside the group panel, but command events travel up to the parent, so
    // binding by id on the dialog is enough.
    Bind(wxEVT_BUTTON, &TFZadanie::ChooseGroup, this, ID_GROUP);
    Bind(wxEVT_COMBOBOX, &TFZadanie::OnReportChosen, this, ID_REPORT);
    name->SetFocus();
}

// The item list is cleared before it is filled, so a repeated call does not double the periods.
// The ids are the Period codes that Validate compares against.
void TFZadanie::InitControls()
{
    periodItems.Clear();
    AddChoiceItem(periodItems, PeriodNone, _("Brak powtarzania"));
    AddChoiceItem(periodItems, PeriodHour, _("Godzina"));
    AddChoiceItem(periodItems, PeriodDay, _(L"Dzień"));
    AddChoiceItem(periodItems, PeriodMonth, _(L"Miesiąc"));
    period->SetIdList(periodItems);
    period->SelectId(PeriodNone);
    repeatValue->SetName("WARTOSC");
    name->SetMaxLength(255);
    time->SetMask("hh:nn");
    repeatValue->SetMask("####");
}

void TFZadanie::BuildReadCommand(long id)
{
    command = FormatCommand("<HARMONOGRAM TYP_AKCJI=\"DANE\" ID_HARMONOGRAM=\"%ld\"/>", id);
}

bool TFZadanie::AfterLoad()
{
    // Both kinds of report go into one combo box, group reports first. With no entry of either
    // kind there is nothing to schedule, and the method reports failure.
    report->Clear();
    const int groups = AppendTemplateChoices(*report, TemplateTable, kGroupReportKey, _("Grupa"));
    const int reports = AppendTemplateChoices(*report, TemplateTable, kReportKey, _("Raport"));
    if (groups + reports == 0)
    {
        wxMessageBox(_(L"Brak zdefiniowanych raportów lub brak praw do raportów"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // The single entry of a kind is selected by its filler; the first stays.
    if (groups == 1 || reports == 1)
        report->SetSelection(0);
    // A new task has record id 0 and skips this block, keeping the initial values of the controls.
    if (recordId != 0)
    {
        description->ChangeValue(query.GetField("OPIS"));
        body->ChangeValue(query.GetField("MAIL_TRESC"));
        counter = query.GetField("ZMIANA_NR");
        // The result is kept because Validate refuses to save after a partial read.
        recipientsWhole = recipients->Load(recordId, kRecipientLink);
        SetExecutionTimeText(query.GetField("CZAS_WYKONANIA"));
        const long stored = query.GetFieldLongOrZero("ID_WZORZEC");
        report->SelectId(stored);
        // Reading the id back shows whether the stored report was in the list. Clearing the
        // selection keeps the task from silently being saved with another report.
        if (report->GetSelectedId() != stored)
        {
            // Not offered any more: the task's report is chosen anew.
            report->SetSelection(wxNOT_FOUND);
            wxMessageBox(
                wxString::Format(_(L"Raport zadania „%s” nie jest już dostępny: wybierz inny raport"),
                                 query.GetField("WZORZEC")),
                _("Informacja"), wxOK | wxICON_INFORMATION, this);
        }
        account->SetValue(query.GetFieldLongOrZero("ID_MAIL_KONTO"));
        SetGroup(query.GetFieldLongOrZero("ID_ELEMENT"));
        wxString who = wxString::Format(_(L"Właściciel: %s"), query.GetField("WLASCICIEL"));
        // Ids are compared, not names, so the second line appears only when a different operator
        // made the last change. The label may then need two lines, hence the Layout call after it
        // is set.
        if (query.GetField("ID_OPERATOR_ZMIANA") != query.GetField("ID_OPERATOR"))
            who += wxString::Format(_(L"\nZmienił: %s (%s); zadanie wykonuje się z jego prawami"),
                                    query.GetField("ZMIENIL"), query.GetField("CZAS_ZMIANY"));
        changedBy->SetLabel(who);
        Layout();
    }
    // Selecting an entry from code raises no combo box event, so the group area has to be brought
    // in line explicitly.
    ExamineReport();
    return true;
}

// Walks TemplateTable to the record of the selected report, which moves that table's current
// position. A NAZWA of "u.grupa" gives kind 30 and shows the group area; another key gives 0 and
// hides it. If no record matches, the kind and the area stay as they were.
void TFZadanie::ExamineReport()
{
    const long chosen = report->GetSelectedId();
    lastSeenReport = chosen;
    for (TemplateTable.First(); !TemplateTable.Eof(); TemplateTable.Next())
    {
        if (StrToLongOrZero(TemplateTable.GetField("ID_WZORZEC", TFieldNameKind::Original)) != chosen)
            continue;
        reportKey = TemplateTable.GetField("NAZWA", TFieldNameKind::Original);
        reportKind = reportKey == kGroupReportKey ? kGroupReportKind : 0;
        groupArea->Show(reportKind == kGroupReportKind);
        Layout();
        return;
    }
}

void TFZadanie::OnReportChosen(wxCommandEvent&)
{
    ExamineReport();
}

void TFZadanie::ChooseGroup(wxCommandEvent&)
{
    // The picker instance is obtained from a common function and used again, so it is reset before
    // the current group is preselected. Cancelling leaves the group as it was.
    TWyborGrupy* picker = GroupPickerInstance();
    picker->PrepareReuse();
    if (groupId != 0)
        picker->SelectGroup(groupId);
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() == wxID_OK)
        SetGroup(picker->GetSelectedId());
}

bool TFZadanie::SetGroup(long id)
{
    if (id == 0)
    {
        groupId = 0;
        return true;
    }
    // The path is read before anything is changed, so after a failed read the earlier id and path
    // still belong together. An id of 0 needs no read.
    TEngineQuery path;
    if (!path.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", id)))
        return false;
    groupId = id;
    groupPath->ChangeValue(path.GetField("SCIEZKA"));
    return true;
}

// An untouched time counts as midnight: with 14:30 typed the text ends in "14:30:00", with nothing
// typed in "00:00:00". The same text is sent to the engine and checked by Validate, so both see
// one value.
wxString TFZadanie::GetExecutionTimeText() const
{
    const wxString typed = time->GetEnteredText();
    return wxString::Format("%s %s:00", date->GetValueText(), typed.empty() ? wxString("00:00") : typed);
}

// Works on the composed text rather than the controls. The first blank separates the day from the
// clock, and cutting at the last colon drops the seconds, turning "14:30:00" into "14:30". A day
// that does not parse or an incomplete clock yields an invalid date, which callers must test for.
wxDateTime TFZadanie::GetExecutionTime() const
{
    const wxString text = GetExecutionTimeText();
    const wxString day = text.BeforeFirst(' ');
    const wxString clock = text.AfterFirst(' ').BeforeLast(':');
    wxDateTime when;
    if (!ParseSessionDate(when, day) || !IsWholeTime(clock))
        return wxDateTime();
    long hours = 0, minutes = 0;
    clock.Left(2).ToLong(&hours);
    clock.Mid(3).ToLong(&minutes);
    when.SetHour(static_cast<wxDateTime::wxDateTime_t>(hours));
    when.SetMinute(static_cast<wxDateTime::wxDateTime_t>(minutes));
    return when;
}

// Splits the text the way GetExecutionTime does and therefore needs the seconds: given only
// "14:30", the cut at the last colon would leave "14".
void TFZadanie::SetExecutionTimeText(const wxString& text)
{
    date->SetValueText(text.BeforeFirst(' '));
    time->SetValue(text.AfterFirst(' ').BeforeLast(':'));
}

// Always returns false, so a check in Validate can show its message and fail in one statement.
// Focus is moved before the message box opens; a null window leaves it where it is.
bool TFZadanie::Refuse(wxWindow* focus, const wxString& message)
{
    if (focus)
        focus->SetFocus();
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

bool TFZadanie::Validate()
{
    if (name->GetValue().empty())
        return Refuse(name, _(L"Podaj nazwę zadania"));
    if (report->GetSelectedId() == 0)
        return Refuse(report, _("Wybierz raport"));
    // PeriodNone is 1 and PeriodHour is 2, so without a repeating period any leftover value is
    // wiped rather than sent. With one, a value is required.
    if (period->GetSelectedId() < PeriodHour)
        repeatValue->Clear();
    else if (repeatValue->GetEnteredText().empty())
        return Refuse(repeatValue, _(L"Podaj wartość powtarzania"));
    // Validity is tested first because comparing an invalid wxDateTime is not allowed. Today's
    // date with no time typed means midnight today, which has passed, so it is refused.
    const wxDateTime when = GetExecutionTime();
    if (!when.IsValid() || when < wxDateTime::Now())
        return Refuse(date, _(L"Czas wykonania powinien być późniejszy niż chwila bieżąca"));
    if (account->GetValue() == 0)
        return Refuse(nullptr, _(L"Wybierz konto mail dla wysyłki"));
    // Only a group report needs a group; for other reports SaveCommand sends 0 in its place.
    if (reportKind == kGroupReportKind && groupId == 0)
        return Refuse(nullptr, _(L"Wybierz grupę"));
    if (!recipientsWhole)
        return Refuse(nullptr, _(L"Nie odczytano wszystkich adresatów zadania: zapis usunąłby pozostałych"));
    return true;
}

// The execution time is added by hand because it is put together from two controls, the date and
// the clock.
wxString TFZadanie::GetRecordAttributes()
{
    return FormToXml(this, false) + FormatCommand(" CZAS_WYKONANIA=\"%s\"", GetExecutionTimeText());
}

// Nests the task element and its recipients in one HARMONOGRAM envelope. The key attributes stand
// directly before ID_WZORZEC in the format, so a non-empty value must end with a blank.
// XmlFragment marks the pieces that are already XML; the two free texts are wrapped in it only
// after CdataText has treated them.
wxString TFZadanie::SaveCommand(const wxString& element, const wxString& keyAttributes)
{
    // A group picked earlier is remembered in groupId after switching to another kind of report,
    // but it is not sent; switching back makes it count again.
    const long elementId = reportKind == kGroupReportKind ? groupId : 0;
    const wxString record =
        FormatCommand("<%s %sID_WZORZEC=\"%ld\" ID_ELEMENT=\"%ld\" ID_MAIL_KONTO=\"%ld\" %s>\n"
                      "<OPIS><![CDATA[%s]]></OPIS>\n<MAIL_TRESC><![CDATA[%s]]></MAIL_TRESC>\n</%s>",
                      XmlFragment{element}, XmlFragment{keyAttributes}, report->GetSelectedId(), elementId,
                      account->GetValue(), XmlFragment{GetRecordAttributes()},
                      XmlFragment{CdataText(description->GetValue())},
                      XmlFragment{CdataText(body->GetValue())}, XmlFragment{element});
    return FormatCommand("<HARMONOGRAM TYP_AKCJI=\"ZAPIS\">\n%s%s</HARMONOGRAM>", XmlFragment{record},
                         XmlFragment{recipients->GetRecipientsXml()});
}

// A new task has neither an id nor a change counter yet, so the key attributes are empty.
void TFZadanie::BuildInsertCommand()
{
    command = SaveCommand("HARMONOGRAM_DODAJ", wxEmptyString);
}

void TFZadanie::BuildUpdateCommand()
{
    // For record 12 read with counter 3 the element starts with ID_HARMONOGRAM="12" ZMIANA_NR="3"
    // and the separating blank. The counter is the one AfterLoad stored, so it belongs to the
    // version the operator has been editing.
    command = SaveCommand("HARMONOGRAM_EDYTUJ",
                          FormatCommand("ID_HARMONOGRAM=\"%ld\" ZMIANA_NR=\"%s\" ", recordId, counter));
}
} // namespace szk
