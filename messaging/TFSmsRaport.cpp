/*
 * Collects the conditions of an SMS report and turns them into one engine command. ShowSmsReport
 * drives it: it creates the dialog, applies the summary mode and the fixed group before showing
 * it, and after OK runs the command and hands the page to the main window. The field kind picks
 * the command (1 history, 2 sums) while templateNumber goes into either, so the two modes can be
 * combined. Accept builds the command only after Validate passes.
 */
#include "messaging/TFSmsRaport.h"
#include "controls/SessionDatePicker.h"

#include "controls/WindowHelpers.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "lists/TPWybGrupy.h"
#include "messaging/SmsGatewayChoice.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
// Gives the day as year-month-day, or an empty string for a picker without a valid date, which
// leaves the attribute in the command but empty.
wxString SmsReportDay(const SessionDatePicker* picker)
{
    const wxDateTime day = picker->GetValue();
    return day.IsValid() ? day.FormatISODate() : wxString();
}
} // namespace

TFSmsRaport::TFSmsRaport(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Raport wysyłania SMS"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    // Returns the label because two of the captions are later shown or hidden together with their
    // fields.
    const auto caption = [&](const wxString& text)
    {
        auto* label = new wxStaticText(this, wxID_ANY, text);
        grid->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return label;
    };
    caption(_(L"Data wysłania od"));
    from = new SessionDatePicker(this, wxID_ANY, wxDateTime::Today() - wxDateSpan::Day(), wxDefaultPosition,
                                 wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    grid->Add(from, 1, wxEXPAND);
    caption(_(L"Data wysłania do"));
    to = new SessionDatePicker(this, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                               wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    grid->Add(to, 1, wxEXPAND);
    resultCaption = caption(_(L"Wynik wysłania"));
    // The position in this list is what the history command sends: 0 all, 1 sent, 2 rejected.
    // Reordering the entries changes the request.
    const wxString results[] = {_(L"Wszystkie"), _(L"Wysłane"), _(L"Odrzucone")};
    result = new wxComboBox(this, wxID_ANY, results[0], wxDefaultPosition, wxSize(200, -1), 3, results,
                            wxCB_DROPDOWN | wxCB_READONLY);
    result->SetSelection(0);
    grid->Add(result, 1, wxEXPAND);
    levelCaption = caption(_(L"Poziom rozwinięcia"));
    level = new wxMaskedTextCtrl(this, wxID_ANY, "#");
    // Validate checks the level in history mode too, where the field is hidden; this start value
    // lets it pass.
    level->SetValue("1");
    level->SetMinSize(wxSize(50, -1));
    grid->Add(level, 0);
    levelCaption->Hide();
    level->Hide();
    top->Add(grid, 0, wxEXPAND | wxALL, 10);
    group = new TPWybGrupy(this);
    top->Add(group, 0, wxEXPAND | wxALL, 5);
    box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    interfaceButton = new wxButton(box->GetStaticBox(), ID_INTERFACE, _(L"Interfejs"));
    box->Add(interfaceButton, 0);
    interfaceName = new wxStaticText(box->GetStaticBox(), wxID_ANY, wxString('_', 47));
    wxFont bold = interfaceName->GetFont();
    bold.SetPointSize(8);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    interfaceName->SetFont(bold);
    box->Add(interfaceName, 0, wxALL, 5);
    top->Add(box, 0, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(top);
    CentreOnScreen();
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (Accept())
                EndDialogWith(*this, wxID_OK);
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseInterface(); }, ID_INTERFACE);
}

void TFSmsRaport::SetSummaryMode()
{
    // The level of detail takes the place of the result filter, each with its caption, and the
    // window is fitted again to the changed rows.
    kind = 2;
    levelCaption->Show();
    level->Show();
    resultCaption->Hide();
    result->Hide();
    GetSizer()->Fit(this);
}

void TFSmsRaport::SetFixedGroup(long id)
{
    // The report kind is left alone, so a fixed group works with both reports. The gateway id
    // keeps its 0, as the button that sets it is hidden below.
    templateNumber = 2;
    group->SetGroup(id, false);
    // The whole box: an empty one is laid out with no height.
    GetSizer()->Hide(box, true);
    GetSizer()->Fit(this);
    CentreOnScreen();
}

bool TFSmsRaport::Validate()
{
    wxString message;
    // Equal days pass. The order is compared only when both dates are valid, and the first failed
    // check gives the message.
    if (from->GetValue().IsValid() && to->GetValue().IsValid() && from->GetValue() > to->GetValue())
        message = _(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa");
    else if (level->GetEnteredText() == "0")
        message = _(L"Poziom rozwinięcia musi być większy od zera");
    else if (level->GetEnteredText().empty())
        message = _(L"Podaj poziom rozwinięcia");
    if (message.empty())
        return true;
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_WARNING, this);
    return false;
}

bool TFSmsRaport::Accept()
{
    if (!Validate())
        return false;
    // The history carries the result filter, the sums carry the level as typed. A gateway or group
    // id of 0 is sent as it is, since Validate asks for neither.
    if (kind == 1)
        command = FormatCommand("<SMS TYP_AKCJI=\"HISTORIA\" ID_SMS_INTF=\"%ld\" ID_KATEGORIA=\"%ld\" "
                                "WYNIK_WYSLANIA=\"%d\" DATA_OD=\"%s\" DATA_DO=\"%s\" NR_SZABLONU=\"%d\" />",
                                interfaceId, group->GetGroupId(), result->GetSelection(), SmsReportDay(from),
                                SmsReportDay(to), templateNumber);
    else
        command = FormatCommand("<SMS TYP_AKCJI=\"RAPORT_SUMY\" ID_SMS_INTF=\"%ld\" ID_KATEGORIA=\"%ld\" "
                                "POZIOM_ROZW=\"%s\" DATA_OD=\"%s\" DATA_DO=\"%s\" NR_SZABLONU=\"%d\" />",
                                interfaceId, group->GetGroupId(), level->GetEnteredText(), SmsReportDay(from),
                                SmsReportDay(to), templateNumber);
    return true;
}

void TFSmsRaport::ChooseInterface()
{
    long id = 0;
    wxString name;
    if (!ChooseSmsGateway(this, id, name))
        return;
    // Set only after a confirmed choice, so cancelling keeps the earlier gateway.
    interfaceId = id;
    interfaceName->SetLabel(name);
    Layout();
}

void ShowSmsReport(MainWindowHost& host, bool summary, long group)
{
    TFSmsRaport dialog(host.GetHostWindow());
    if (summary)
        dialog.SetSummaryMode();
    if (group != 0)
        dialog.SetFixedGroup(group);
    if (dialog.ShowModal() != wxID_OK)
        return;
    TEngineQuery query;
    // The dialog object outlives its window being closed, so its command can still be read here.
    // When the query fails, the main window keeps what it shows.
    if (query.Execute(dialog.GetCommand(), true, true))
        host.ShowHtml(query.GetText());
}
} // namespace szk
