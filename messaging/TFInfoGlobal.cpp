/*
 * Edits one reminder between operators and gives the main window its functions to create, list,
 * edit and delete them. Load fills the controls from the engine, Save checks them and hands one
 * command to the base class's SendReminder, together with a function that loads the record again.
 * The base class's reminderId and changeCounter tie these steps together: an id of 0 means a new
 * reminder, and the counter goes back with an edit. After a successful edit or delete the list is
 * shown anew.
 */
#include "messaging/TFInfoGlobal.h"

#include "controls/SessionDatePicker.h"
#include "controls/TFXmlWybor.h"
#include "controls/TRichEditField.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "core/XmlTextHelpers.h"
#include "forms/ConflictReload.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
constexpr int kChooseId = 1;
// Given to the base class for its radio box, so that this class can bind the box's event.
constexpr int kModeId = 2;
// The TYP that saves and lists send to mark these reminders; those attached to a person send 2.
constexpr int kOperatorReminder = 1;
} // namespace

// The three captions stand in the order of Mode, since the selected index is compared with the
// enum and is also what Save sends as WYSWIETLANIE. The title parameter is not used.
TFInfoGlobal::TFInfoGlobal(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                           const wxSize& size, long style)
    : ReminderDialog(parent, id, pos, size, style,
                     {wxString::FromUTF8("Wyświetlaj dla wszystkich operatorów"),
                      wxString::FromUTF8("Wyświetlaj tylko dla mnie"),
                      wxString::FromUTF8("Wyświetlaj dla wybranego operatora")},
                     kModeId)
{
    auto* dates = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Daty"));
    // A new reminder starts as shown today only; Load replaces both days with the stored ones.
    from = new SessionDatePicker(dates->GetStaticBox(), wxID_ANY, wxDateTime::Today());
    to = new SessionDatePicker(dates->GetStaticBox(), wxID_ANY, wxDateTime::Today());
    dates->Add(new wxStaticText(dates->GetStaticBox(), wxID_ANY, wxString::FromUTF8("Wyświetlaj od")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 3);
    dates->Add(from, 0, wxALL, 3);
    dates->Add(new wxStaticText(dates->GetStaticBox(), wxID_ANY, _("do")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
               3);
    dates->Add(to, 0, wxALL, 3);
    auto* chosen = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Wybrany operator"));
    operatorText = new wxTextCtrl(chosen->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxSize(200, -1), wxTE_READONLY);
    choose = new wxButton(chosen->GetStaticBox(), kChooseId, _("Wybierz"));
    chosen->Add(operatorText, 1, wxALL, 3);
    chosen->Add(choose, 0, wxALL, 3);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(mode, 0, wxALL, 3);
    middle->Add(dates, 0, wxALL, 3);
    // The own controls are added between StartLayout and FinishLayout, which lay out the part
    // shared by the reminder dialogs.
    wxBoxSizer* all = StartLayout();
    all->Add(middle, 0);
    all->Add(chosen, 0, wxEXPAND | wxALL, 3);
    FinishLayout(all);
    // Called by hand here and in Load, because a selection set by code sends no radio box event.
    UpdateOperatorControls();

    Bind(wxEVT_BUTTON, &TFInfoGlobal::ChooseOperator, this, kChooseId);
    Bind(wxEVT_RADIOBOX, &TFInfoGlobal::OnDisplayModeChanged, this, kModeId);
}

void TFInfoGlobal::UpdateOperatorControls()
{
    const bool chosenMode = mode->GetSelection() == ForChosen;
    operatorText->Enable(chosenMode);
    choose->Enable(chosenMode);
}

void TFInfoGlobal::OnDisplayModeChanged(wxCommandEvent&)
{
    UpdateOperatorControls();
}

// The id and the shown name change together, after a successful read. With id 0 or a failed read
// the operator set before stays.
void TFInfoGlobal::SetOperator(long id)
{
    if (id == 0)
        return;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", id)))
        return;
    operatorId = id;
    operatorText->SetValue(wxString::Format("%s %s", query.GetField("NAZWISKO"), query.GetField("IMIE")));
}

void TFInfoGlobal::ChooseOperator(wxCommandEvent&)
{
    TFXmlWybor dialog(this, wxID_ANY, wxEmptyString);
    dialog.SetColumns("NAZWISKO,IMIE,USER_NAME");
    dialog.SetColumnWidths("NAZWISKO:150,IMIE:150,USER_NAME:100");
    // Offers the operators of status 1; a list that cannot be loaded opens no window.
    if (!dialog.LoadList("<OPERATOR_LISTA STATUS=\"1\" />", "ID"))
        return;
    if (dialog.ShowModal() == wxID_OK)
        SetOperator(dialog.GetSelectedRow());
}

bool TFInfoGlobal::Load(long id)
{
    TEngineQuery query;
    if (!ReadReminder(id, query))
        return false;
    // Read again after a refused save: the operator the record names now.
    operatorId = 0;
    operatorText->Clear();
    // The old operator had to be cleared first: SetOperator returns at once for a record with no
    // operator and would otherwise leave the former one in place.
    SetOperator(query.GetFieldLongOrZero("ID_OPERATOR"));
    const long stored = query.GetFieldLongOrZero("WYSWIETLANIE");
    // A stored 1 or 2 is used as the radio index directly; another value, such as 7 or an empty
    // field read as 0, falls back to ForAll.
    mode->SetSelection(stored == OnlyMe || stored == ForChosen ? int(stored) : int(ForAll));
    UpdateOperatorControls();
    from->SetValue(SessionDateFromText(query.GetField("DATA_OD")));
    to->SetValue(SessionDateFromText(query.GetField("DATA_DO")));
    return true;
}

// The range is checked when both days are set, and the same day twice passes: 10 May to 10 May is
// one day of display. With a day left empty there is nothing to compare.
bool TFInfoGlobal::Validate()
{
    if (from->GetValue().IsValid() && to->GetValue().IsValid() && from->GetValue() > to->GetValue())
    {
        wxMessageBox(wxString::FromUTF8("Data końcowa musi być późniejsza lub taka sama jak data początkowa"),
                     wxString::FromUTF8("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // operatorId is the test, not the text, because SetOperator fills it only for an operator it
    // could read.
    if (mode->GetSelection() == ForChosen && operatorId == 0)
    {
        wxMessageBox(wxString::FromUTF8("Określ operatora, dla którego przypomnienie ma być wyświetlane"),
                     wxString::FromUTF8("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return true;
}

void TFInfoGlobal::Save()
{
    if (!Validate())
        return;
    // TextElements gives elements that stand beside INFO_NOWE or INFO_EDYTUJ, so they go in as an
    // XmlFragment and not as an attribute's text.
    const XmlFragment texts{TextElements()};
    // Only a chosen operator's reminder names an operator.
    const long shownTo = mode->GetSelection() == ForChosen ? operatorId : 0;
    wxString command;
    // A new reminder has no id or counter to send. An edit names both, so that a record changed
    // elsewhere since it was read is not overwritten.
    if (reminderId == 0)
        command = FormatCommand(
            "<INFO TYP_AKCJI=\"ZAPIS\"><INFO_NOWE TYTUL=\"\" WYSWIETLANIE=\"%ld\" DATA_OD=\"%s\" "
            "DATA_DO=\"%s\" ID_OPERATOR=\"%ld\" TYP=\"%d\"/>%s</INFO>",
            static_cast<long>(mode->GetSelection()), FormatDate(from->GetValue()), FormatDate(to->GetValue()),
            shownTo, kOperatorReminder, texts);
    else
        command = FormatCommand(
            "<INFO TYP_AKCJI=\"ZAPIS\"><INFO_EDYTUJ ID_INFO=\"%ld\" ZMIANA_NR=\"%ld\" WYSWIETLANIE=\"%ld\" "
            "DATA_OD=\"%s\" DATA_DO=\"%s\" ID_OPERATOR=\"%ld\" TYP=\"%d\"/>%s</INFO>",
            reminderId, changeCounter, static_cast<long>(mode->GetSelection()), FormatDate(from->GetValue()),
            FormatDate(to->GetValue()), shownTo, kOperatorReminder, texts);
    // The function reads reminderId when it is called, not when it is made.
    SendReminder(command, [this] { return Load(reminderId); });
}

// The names match the fields Load reads, and the captions those on the window. The operator is
// given as the visible name, not as the id.
std::vector<TShownValue> TFInfoGlobal::OwnShownValues() const
{
    return {{"DATA_OD", wxString::FromUTF8("Wyświetlaj od"), FormatDate(from->GetValue())},
            {"DATA_DO", _("do"), FormatDate(to->GetValue())},
            {"ID_OPERATOR", _("Wybrany operator"), operatorText->GetValue()}};
}

void NewOperatorReminder(wxWindow* parent)
{
    TFInfoGlobal dialog(parent);
    dialog.ShowModal();
}

void ShowOperatorReminderList(MainWindowHost& host)
{
    TEngineQuery query;
    if (query.Execute(FormatCommand("<INFO TYP_AKCJI=\"HLISTA\" TYP=\"%d\"/>", kOperatorReminder)))
        host.ShowHtml(query.GetText());
}

void EditOperatorReminder(MainWindowHost& host, long id)
{
    if (id == 0)
        return;
    TFInfoGlobal dialog(host.GetHostWindow());
    // A reminder that cannot be read opens nothing: no new one in its place.
    if (!dialog.Load(id))
        return;
    // A cancelled edit leaves the page as it is.
    if (dialog.ShowModal() == wxID_OK)
        ShowOperatorReminderList(host);
}

void DeleteOperatorReminder(MainWindowHost& host, long id)
{
    if (id == 0)
        return;
    // The delete names the counter read before the question: a reminder
    // another workstation changed meanwhile is left.
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<INFO TYP_AKCJI=\"DANE\" ID_INFO=\"%ld\"/>", id)))
        return;
    // Kept as text and sent back just as it was read.
    const wxString counter = query.GetField("ZMIANA_NR");
    if (wxMessageBox(wxString::FromUTF8("Czy skasować wybrane przypomnienie?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, host.GetHostWindow()) != wxYES)
        return;
    // The list is drawn again after a successful write; if the engine refuses, the page stays.
    if (query.ExecuteWrite(FormatCommand(
            "<INFO TYP_AKCJI=\"ZAPIS\"><INFO_USUN ID_INFO=\"%ld\" ZMIANA_NR=\"%s\"/></INFO>", id, counter)))
        ShowOperatorReminderList(host);
}
} // namespace szk
