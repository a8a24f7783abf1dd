/*
 * Builds a dialog whose rich-text field takes the spare room above a bottom strip that gets no
 * controls here.
 */
#include "controls/TRichTextDlg.h"
#include "controls/TRichEditField.h"
#include <wx/intl.h>
#include <wx/sizer.h>

namespace szk
{
TRichTextDlg::TRichTextDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long)
    : wxDialog(parent, id, caption, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    editor = new TRichEditField(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    bottom = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);

    SetTitle(_("dialog_4"));
    // Replaces the size passed in, as Centre below replaces the position.
    SetSize(640, 480);
    bottom->SetMinSize(wxSize(392, -1));

    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    // Only row 0 grows, so extra height goes to the editor and the strip keeps its own.
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    grid->Add(editor, 1, wxEXPAND);
    grid->Add(bottom, 0, wxEXPAND);
    SetSizer(grid);
    Layout();
    Centre(wxBOTH);
}
} // namespace szk
