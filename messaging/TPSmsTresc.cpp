/*
 * Holds the message field with its live counters and, on request, a title and a priority.
 * LoadSettings adjusts the priority part to the school's settings and the operator's right. The
 * owner then calls CheckText and joins PriorityAttribute and TextElements into its own command;
 * nothing is sent from here.
 */
#include "messaging/TPSmsTresc.h"

#include "controls/wxComboBoxId.h"
#include "core/CommandText.h"
#include "core/TRights.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TPSmsTresc::TPSmsTresc(wxWindow* parent, bool withPriority)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL), withPriority(withPriority)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Treść"));
    text = new wxTextCtrl(box->GetStaticBox(), ID_TEXT, wxEmptyString, wxDefaultPosition, wxSize(400, 100),
                          wxTE_MULTILINE);
    box->Add(text, 1, wxEXPAND | wxALL, 5);
    auto* counters = new wxBoxSizer(wxHORIZONTAL);
    labels.count = new wxStaticText(box->GetStaticBox(), wxID_ANY, _(L"Ilość znaków: 0"));
    labels.cost = new wxStaticText(box->GetStaticBox(), wxID_ANY, _(L"Koszt: 0"));
    labels.most = new wxStaticText(box->GetStaticBox(), wxID_ANY, _(L"Maks. ilość znaków: 459"));
    for (wxStaticText* label : {labels.count, labels.cost, labels.most})
        counters->Add(label, 1, wxALL, 5);
    box->Add(counters, 0, wxEXPAND);
    top->Add(box, 1, wxEXPAND | wxALL, 5);
    // Without the priority, title, priority and priorityPanel stay null, so each later method
    // tests withPriority before it touches them.
    if (withPriority)
    {
        auto* panel = new wxPanel(this);
        auto* grid = new wxFlexGridSizer(2, 5, 5);
        grid->AddGrowableCol(1);
        grid->Add(new wxStaticText(panel, wxID_ANY, _(L"Tytuł")), 0, wxALIGN_CENTER_VERTICAL);
        title = new wxTextCtrl(panel, wxID_ANY);
        title->SetMaxLength(100);
        grid->Add(title, 1, wxEXPAND);
        grid->Add(new wxStaticText(panel, wxID_ANY, _(L"Priorytet")), 0, wxALIGN_CENTER_VERTICAL);
        priority = new wxComboBoxId(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(250, -1), 0,
                                    nullptr, wxCB_READONLY | wxCB_DROPDOWN);
        TSmsAppSettings::FillPriorities(priority);
        grid->Add(priority, 0);
        panel->SetSizer(grid);
        top->Add(panel, 0, wxEXPAND | wxALL, 5);
        priorityPanel = panel;
    }
    SetSizer(top);
    // The labels keep their starting texts until the first change of the message.
    text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateSmsCounter(text, labels); });
}

bool TPSmsTresc::LoadSettings()
{
    // Nothing to read, and the priority pointers used below are null in this case.
    if (!withPriority)
        return true;
    if (!settings.Load())
        return false;
    // A stored 0 means no default, so the choice is left blank.
    if (settings.priority != 0)
        priority->SelectId(settings.priority);
    else
        priority->SetSelection(wxNOT_FOUND);
    // Two degrees of restriction: with pupils off the whole panel, title included, disappears;
    // with pupils on but the right absent, the priority stays visible and only its choice is
    // locked.
    if (!settings.pupils)
        priorityPanel->Hide();
    else if (!OperatorMayUse(RightSmsPriorityChange))
        priority->Enable(false);
    Layout();
    return true;
}

bool TPSmsTresc::CheckText()
{
    // Only a truly empty text is refused; a single space passes.
    if (!text->GetValue().empty())
        return true;
    wxMessageBox(_(L"Treść SMS jest pusta"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

wxString TPSmsTresc::PriorityAttribute() const
{
    if (!withPriority)
        return wxEmptyString;
    // The leading space lets the caller append this directly after another attribute.
    return FormatCommand(" PRIORYTET=\"%ld\"", priority->GetSelectedId());
}

wxString TPSmsTresc::TextElements() const
{
    // The result is finished markup, so a caller that formats it into a command wraps it in
    // XmlFragment, as TWWW_sms does.
    wxString out = FormatCommand("<TRESC>%s</TRESC>", text->GetValue());
    if (withPriority)
        out += FormatCommand("<TYTUL>%s</TYTUL>", title->GetValue());
    return out;
}
} // namespace szk
