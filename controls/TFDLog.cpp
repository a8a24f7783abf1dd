/*
 * Shows a returned text in a read-only field, replacing each piece between whitespace with what
 * EngineMessageText gives for it. ShowLog builds the dialog, fills it through AppendMessages and
 * then blocks in ShowModal. AppendMessages can be called again to add further text below.
 */
#include "controls/TFDLog.h"

#include "core/DllCom.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace szk
{
TFDLog::TFDLog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
               long style)
    : wxDialog(parent, id, title.empty() ? wxString(_("Log")) : title, pos, size, style)
{
    textField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxTE_DONTWRAP);
    // With wxID_CANCEL, wxDialog closes on this button and on Escape without a handler here.
    auto* close = new wxButton(this, wxID_CANCEL, _("Zamknij"));

    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->Add(textField, 1, wxEXPAND);
    grid->Add(close, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    SetSizer(grid);
    Layout();
}

void TFDLog::AppendMessages(const wxString& text)
{
    // Pieces are separated by a line end where the text had one, otherwise
    // by a blank, so the job's lines stay lines.
    wxString out;
    bool lineEnd = false;
    size_t i = 0;
    const size_t n = text.length();
    while (i < n)
    {
        const wxUniChar c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        {
            // One line end anywhere in a run of whitespace decides for the whole run, so several
            // in a row leave a single one and blank lines vanish.
            lineEnd = lineEnd || c == '\r' || c == '\n';
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n')
            ++i;
        // Whitespace before the first piece adds no separator; a field that already holds text
        // gets a line end instead.
        if (!out.empty())
            out << (lineEnd ? "\n" : " ");
        else if (!textField->IsEmpty())
            out << "\n";
        out << EngineMessageText(text.substr(start, i - start));
        lineEnd = false;
    }
    if (!out.empty())
        textField->AppendText(out);
}

void ShowLog(const wxString& text)
{
    TFDLog dialog(nullptr, wxID_ANY, _("Log"));
    dialog.AppendMessages(text);
    dialog.ShowModal();
}
} // namespace szk
