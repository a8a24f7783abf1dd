#include "school/TFGrupaZmStatus.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "core/XmlHelpers.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
const wxString TFGrupaZmStatusChangeFormat =
    "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%s\" STATUS=\"%d\" DATA2=\"%s\" STAT_OPIS=\"%ld\"/>";
const wxString TFGrupaZmStatusPlaceholder = "%ld";

// The engine's description in what was sent followed by the answer: the
// text of the first DESC, without a CDATA wrapper; empty without one.
wxString TFGrupaZmStatusAnswerDesc(const wxString& sentText)
{
    const wxString open = "<DESC>";
    const size_t start = sentText.find(open);
    const size_t end = sentText.find("</DESC>");
    if (start == wxString::npos || end == wxString::npos || end <= start + open.length())
        return wxString();
    const wxString text = sentText.Mid(start + open.length(), end - start - open.length());
    if (text.StartsWith("<![CDATA["))
        return text.length() >= 12 ? text.Mid(9, text.length() - 12) : wxString();
    return XmlUnescape(text);
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TFGrupaZmStatus, wxDialog)
    EVT_BUTTON(wxID_OK, TFGrupaZmStatus::OnOk)
    EVT_MENU(wxID_OK, TFGrupaZmStatus::OnOk)
    EVT_COMBOBOX(TFGrupaZmStatus::ID_ACTION, TFGrupaZmStatus::OnActionSelected)
    EVT_BUTTON(TFGrupaZmStatus::ID_CHECK_ALL, TFGrupaZmStatus::OnCheckAll)
    EVT_BUTTON(TFGrupaZmStatus::ID_UNCHECK_ALL, TFGrupaZmStatus::OnUncheckAll)
wxEND_EVENT_TABLE()
    // clang-format on

    TFGrupaZmStatus::TFGrupaZmStatus(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* upperBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    hint = new wxStaticText(upperBox, wxID_ANY, _(L"Wybierz uczniów którym chcesz zmienić status"));
    checkAllButton = new wxButton(upperBox, ID_CHECK_ALL, _("Zaznacz wszystkich"));
    uncheckAllButton = new wxButton(upperBox, ID_UNCHECK_ALL, _("Odznacz wszystkich"));
    pupilList =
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

    SetupControls();
    DoLayout();
    InitColumns();
}

TFGrupaZmStatus::~TFGrupaZmStatus() = default;

void TFGrupaZmStatus::SetupControls()
{
    SetTitle(_(L"Zmiana statusu uczniów"));
    SetSize(wxSize(640, 480));
    actionList->SetMinSize(wxSize(300, 21));
    actionList->SetSelection(wxNOT_FOUND);
    reasonBox->SetMinSize(wxSize(300, 21));
    reasonBox->SetSelection(wxNOT_FOUND);
    reasonBox->Disable();
}

void TFGrupaZmStatus::DoLayout()
{
    auto* upper = new wxStaticBoxSizer(static_cast<wxStaticBox*>(hint->GetParent()), wxVERTICAL);
    upper->Add(hint, 0, wxALL, 5);
    auto* checkButtons = new wxBoxSizer(wxHORIZONTAL);
    checkButtons->Add(checkAllButton, 0, wxALL, 5);
    checkButtons->Add(uncheckAllButton, 0, wxALL, 5);
    upper->Add(checkButtons, 0, 0, 0);
    upper->Add(pupilList, 1, wxALL | wxEXPAND, 5);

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
    Centre();
    SetSearchAccelerator(this);
}

void TFGrupaZmStatus::InitColumns()
{
    pupilList->InsertColumn(0, " ", wxLIST_FORMAT_LEFT, 50);
    pupilList->InsertColumn(1, _(L"Nazwisko i imię"), wxLIST_FORMAT_LEFT, 150);
    pupilList->InsertColumn(2, _("Wynik"), wxLIST_FORMAT_LEFT, 50);
    pupilList->InsertColumn(3, _("Opis"), wxLIST_FORMAT_LEFT, 500);
}

void TFGrupaZmStatus::LoadGroup(long groupId)
{
    this->groupId = groupId;
    LoadPupils();
    LoadReasonLists();
    BuildActions(1);
}

bool TFGrupaZmStatus::LoadPupils()
{
    rowCount = 0;
    TEngineQuery query;
    const wxString command = FormatCommand("<TRANSAKCJA TYP=\"STUDENT_LISTA\">"
                                           "<ID_KATEGORIA WARTOSC=\"%ld\"/>"
                                           "<STATUS WARTOSC=\"%ld\"/>"
                                           "<RODZAJ_LISTY WARTOSC=\"%ld\"/>"
                                           "</TRANSAKCJA>",
                                           groupId, long(listedStatus), 3L);
    if (!query.Execute(command, true, false))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
        AddPupilRow(StrToLong(rows.GetField("ID_KLIENT", 2)), rows.GetField("NAZWISKO", 2),
                    rows.GetField("IMIE", 2));
    if (rowCount == 0)
    {
        wxMessageBox(_("Lista osob jest pusta"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return true;
}

void TFGrupaZmStatus::AddPupilRow(long clientId, const wxString& surname, const wxString& name)
{
    const long item = pupilList->InsertItem(pupilList->GetItemCount(), " ");
    pupilList->SetItemData(item, clientId);
    pupilList->SetItem(item, 1, wxString::Format("%ld. %s %s", long(rowCount + 1), surname, name));
    ++rowCount;
}

void TFGrupaZmStatus::LoadReasonLists()
{
    LoadReasonList("ST_SKRESL", struckOffReasons);
    LoadReasonList("ST_WYDAL", expelledReasons);
    LoadReasonList("ST_ZREZYG", resignedReasons);
    LoadReasonList("ST_UKON", finishedReasons);
    LoadReasonList("ST_URLOP", leaveReasons);
}

bool TFGrupaZmStatus::LoadReasonList(const wxString& group, wxArrayString& list)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\" STATUS=\"%d\"/>", group, 1)))
        return false;
    list.Clear();
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
        AddChoiceItem(list, StrToLong(rows.GetField("ID_PARAMETR", 2)), rows.GetField("WARTOSC_TEKST", 2));
    return true;
}

void TFGrupaZmStatus::BuildActions(int status)
{
    listedStatus = status;
    actionList->Clear();
    actionList->AppendWithId(_(L"Skreślony z listy"), 4);
    actionList->AppendWithId(_(L"Wydalony ze szkoły"), 5);
    actionList->AppendWithId(_(L"Zrezygnował"), 6);
    actionList->AppendWithId(_(L"Uzyskał status absolwenta"), 7);
    actionList->AppendWithId(_(L"Ukończył szkołę"), 8);
    actionList->AppendWithId(_("Urlop"), 10);
    actionList->AppendWithId(_("Zmiana daty"), kActionDateChange);
    actionList->AppendWithId(_(L"Cofnięcie przyjęcia do szkoły"), kActionUndo);
    ResetActionInputs();
}

void TFGrupaZmStatus::ResetActionInputs()
{
    dateField->Enable();
    dateField->SetValue(BookingDate);
    actionList->SetSelection(wxNOT_FOUND);
}

const wxArrayString* TFGrupaZmStatus::ReasonListFor(long code) const
{
    switch (code)
    {
    case 4:
        return &struckOffReasons;
    case 5:
        return &expelledReasons;
    case 6:
        return &resignedReasons;
    case 8:
        return &finishedReasons;
    case 10:
        return &leaveReasons;
    default:
        return nullptr;
    }
}

void TFGrupaZmStatus::OnActionSelected(wxCommandEvent& event)
{
    const int selection = actionList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const wxString text = actionList->GetString(selection);
    const long code = actionList->IdAt(selection);
    const bool statusAction = !text.StartsWith("Zmiana") && !text.StartsWith("Cof");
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
    if (statusAction)
    {
        // The reasons of the status chosen; a status without reasons has none.
        if (const wxArrayString* reasons = ReasonListFor(code))
            reasonBox->SetIdList(*reasons);
        else
            reasonBox->Disable();
    }
    if (reasonBox->GetCount() == 0)
        reasonBox->Disable();
}

int TFGrupaZmStatus::CountChecked() const
{
    return pupilList->GetCheckedCount();
}

void TFGrupaZmStatus::OnCheckAll(wxCommandEvent& event)
{
    pupilList->CheckAll(true);
}

void TFGrupaZmStatus::OnUncheckAll(wxCommandEvent& event)
{
    pupilList->CheckAll(false);
}

bool TFGrupaZmStatus::Validate()
{
    auto refuse = [this](const wxString& message)
    {
        wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    const wxString entered = dateField->GetEnteredText();
    if (entered.empty() && dateField->IsEnabled())
        return refuse(_(L"Nie określona data"));
    const wxDateTime date = ParseDate(entered);
    const wxDateTime booking = ParseDate(BookingDate);
    // An unreadable date is never later; an unreadable booking date is
    // earlier than any date.
    if (date.IsValid() && (!booking.IsValid() || date.GetDateOnly() > booking.GetDateOnly()))
        return refuse(_(L"Data nie może być poźniejsza niż data operacji"));
    if (actionList->GetSelection() == wxNOT_FOUND)
        return refuse(_("Nie wybrana akcja"));
    if (CountChecked() == 0)
        return refuse(_(L"Nie zaznaczono żadnej osoby na liście"));
    return true;
}

wxString TFGrupaZmStatus::BuildCommandTemplate()
{
    const int selection = actionList->GetSelection();
    if (selection == wxNOT_FOUND)
        return wxString();
    const long code = actionList->IdAt(selection);
    const wxString text = actionList->GetString(selection);
    // A disabled reason box belongs to no status of the chosen action.
    const long reason = reasonBox->IsEnabled() ? reasonBox->GetSelectedId() : 0;
    const wxString date = dateField->GetEnteredText();
    auto confirmed = [this](const wxString& question)
    { return wxMessageBox(question, _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) == wxYES; };

    if (text.StartsWith("Zmiana daty"))
    {
        if (!confirmed(_(L"Czy zmienić datę?")))
            return wxString();
        return FormatCommand(TFGrupaZmStatusChangeFormat, TFGrupaZmStatusPlaceholder, listedStatus, date,
                             dateChangeReason);
    }
    if (text.StartsWith("Cof"))
    {
        if (!confirmed(_(L"Czy wykonać: ") + "\n" + text + "?"))
            return wxString();
        return FormatCommand("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"%s\" />", TFGrupaZmStatusPlaceholder);
    }
    if (!confirmed(_(L"Czy zmienić status na: ") + text + "?"))
        return wxString();
    return FormatCommand(TFGrupaZmStatusChangeFormat, TFGrupaZmStatusPlaceholder, int(code), date, reason);
}

void TFGrupaZmStatus::RunForPupil(long row, const wxString& commandTemplate, long clientId)
{
    wxString command = commandTemplate;
    command.Replace(TFGrupaZmStatusPlaceholder, wxString::Format("%ld", clientId), false);
    TEngineQuery query;
    const bool ok = query.ExecuteWrite(command, false);
    pupilList->SetItem(row, 2, ok ? wxString("OK") : wxString(_(L"BŁĄD")));
    pupilList->SetItem(row, 3, TFGrupaZmStatusAnswerDesc(query.GetSentText()));
}

void TFGrupaZmStatus::LockControls()
{
    okButton->Disable();
    cancelButton->SetLabel(_("Zamknij"));
    actionList->Disable();
    dateField->Disable();
    reasonBox->Disable();
}

void TFGrupaZmStatus::OnOk(wxCommandEvent& event)
{
    // The search key sends OK too: one run only.
    if (runDone)
        return;
    if (!Validate())
        return;
    const wxString commandTemplate = BuildCommandTemplate();
    if (commandTemplate.empty())
        return;
    LockControls();
    runDone = true;
    for (long row = 0; row < pupilList->GetItemCount(); ++row)
    {
        if (pupilList->IsChecked(row))
            RunForPupil(row, commandTemplate, static_cast<long>(pupilList->GetItemData(row)));
    }
}
} // namespace szk
