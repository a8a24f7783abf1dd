/*
 * Keeps one chosen record and shows its text beside a button, however the choice is made. A click
 * goes through OnCaptionClicked and Choose to SetValue, a typed code through LookUpCode, and a
 * successful read on either way ends in BuildDisplayText and NotifyOwner. Derived classes fill the
 * shared command in the virtual hooks; it is cleared before each such hook, and in SetValue and
 * LookUpCode an empty one runs no query. The base constructor only makes the controls, while
 * derived constructors lay them out and set sizer.
 */
#include "controls/IPanelWyboru.h"

#include "controls/IKodCtrl.h"
#include "controls/TFXmlWybor.h"
#include "controls/wxXmlListCtrl.h"
#include "core/SharedHelpers.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
const wxString IPanelWyboru::NothingChosen(52, '_');

wxBEGIN_EVENT_TABLE(IPanelWyboru, wxPanel)
    EVT_BUTTON(20001, IPanelWyboru::OnCaptionClicked)
    EVT_BUTTON(20002, IPanelWyboru::OnCaptionClicked)
    EVT_BUTTON(20003, IPanelWyboru::OnCaptionClicked)
    EVT_BUTTON(20004, IPanelWyboru::OnCaptionClicked)
    EVT_BUTTON(20005, IPanelWyboru::OnCaptionClicked)
    EVT_BUTTON(20006, IPanelWyboru::OnCaptionClicked)
wxEND_EVENT_TABLE()

IPanelWyboru::IPanelWyboru(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : wxPanel(parent, id, pos, size, style)
{
    // With wxID_ANY the button takes 20001, the first identifier of the event table. A panel
    // identifier from 20001 to 20006 is caught there too; a button with another one is not handled
    // by this table.
    captionButton = new wxButton(this, id == wxID_ANY ? 20001 : id, _("Asortyment"));
    valueLabel = new wxStaticText(this, wxID_ANY, NothingChosen);
    secondLabel = new wxStaticText(this, wxID_ANY, NothingChosen);
    secondLabel->Hide();
}

void IPanelWyboru::EnableChoice(bool enable)
{
    captionButton->Enable(enable);
    choiceEnabled = enable;
}

void IPanelWyboru::SetCaption(const wxString& caption)
{
    captionButton->SetLabel(caption);
}

void IPanelWyboru::SetCaptionSize(int width, int height)
{
    captionButton->SetMinSize(wxSize(width, height));
    // sizer stays null until a derived constructor has laid the panel out.
    if (sizer)
        sizer->Fit(this);
}

void IPanelWyboru::SetCodeMask(const wxString& mask)
{
    if (codeField)
        codeField->SetMask(mask);
}

void IPanelWyboru::FocusCode()
{
    if (codeField)
        codeField->SetFocus();
}

void IPanelWyboru::OnCaptionClicked(wxCommandEvent& event)
{
    if (!choiceEnabled)
        return;
    auto* chooser = new TFXmlWybor(this, wxID_ANY, wxEmptyString);
    Choose(chooser);
    // Choose leaves the dialog alive on all its paths, the early return for an empty list
    // included, so it is destroyed here.
    chooser->Destroy();
    event.Skip();
    event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
}

void IPanelWyboru::Choose(TFXmlWybor* chooser)
{
    command.clear();
    PrepareChooser(chooser);
    // The message replaces the chooser only when the list loaded, has no rows and a hint exists.
    // When loading fails, the chooser is still shown.
    if (chooser->LoadList(command, keyField) && chooser->GetList()->GetItemCount() == 0 &&
        !EmptyListHint().empty())
    {
        wxMessageBox(EmptyListHint(), _("Informacja"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    if (chooser->ShowModal() == wxID_OK)
    {
        SetValue(chooser->GetSelectedRow());
        if (codeField)
            codeText = codeField->GetLastText();
    }
}

bool IPanelWyboru::SetValue(long id)
{
    if (id != 0)
    {
        command.clear();
        BuildReadCommand(id);
        // A failed read returns before selectedId changes, so the earlier choice and its labels
        // stay and the owner is not told.
        if (!command.empty() && !query.Execute(command, true, false))
            return false;
        selectedId = id;
        BuildDisplayText();
    }
    else
    {
        selectedId = 0;
        valueLabel->SetLabel(NothingChosen);
        secondLabel->SetLabel(NothingChosen);
        if (codeField)
        {
            codeField->Forget();
            // In wx, ChangeValue sets the text without sending a text event, which SetValue would
            // do.
            codeField->ChangeValue(wxEmptyString);
        }
    }
    NotifyOwner();
    return true;
}

void IPanelWyboru::NotifyOwner()
{
    SendEnterEvent(this, GetId());
}

void IPanelWyboru::LookUpCode(const wxString& code)
{
    if (code.empty())
    {
        SetValue(0);
        return;
    }
    command.clear();
    BuildCodeCommand(code);
    // Without a command there is no look-up by code, and the present choice is left alone.
    if (command.empty())
        return;
    if (!query.Execute(command, true, false))
    {
        // A failed look-up drops the earlier choice, which also notifies the owner, and then puts
        // the focus back in the code field.
        SetValue(0);
        FocusCode();
        return;
    }
    codeText = code;
    BuildDisplayText();
    NotifyOwner();
}

IPanelWyboruBezKodu::IPanelWyboruBezKodu(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style)
    : IPanelWyboru(parent, id, pos, size, style)
{
    valueLabel->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(captionButton, 0, wxLEFT | wxRIGHT, 5);
    row->Add(valueLabel, 0, wxALL, 5);
    sizer = row;
    SetSizerAndFit(row);
}

IPanelWyboruBezKodu1::IPanelWyboruBezKodu1(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : IPanelWyboru(parent, id, pos, size, style)
{
    const wxFont bold(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    valueLabel->SetFont(bold);
    secondLabel->SetFont(bold);
    secondLabel->Show();
    auto* grid = new wxFlexGridSizer(1, 2, 0, 0);
    grid->Add(captionButton, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL, 5);
    auto* lines = new wxFlexGridSizer(2, 1, 0, 0);
    lines->Add(valueLabel, 0, wxALL, 5);
    lines->Add(secondLabel, 0, wxALL, 5);
    grid->Add(lines, 1, wxEXPAND);
    // The text column takes the spare width, so the button keeps its own.
    grid->AddGrowableCol(1);
    sizer = grid;
    SetSizerAndFit(grid);
}
} // namespace szk
