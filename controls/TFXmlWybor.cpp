/*
 * Lets the user pick one row of a table, loaded by a command or attached ready-made, and ends with
 * OK on the button or on a row's activation. The setters and getters pass through to the list
 * control, which holds the table and the selection. Both ways of loading finish by widening the
 * list to its columns, so widths set after loading do not resize the window.
 */
#include "controls/TFXmlWybor.h"

#include "controls/wxXmlListCtrl.h"
#include "core/Dictionaries.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace szk
{
// The 1 in the activation entry is the window id given to the list in the constructor; the two
// must stay equal.
wxBEGIN_EVENT_TABLE(TFXmlWybor, wxDialog)
    EVT_BUTTON(wxID_OK, TFXmlWybor::OnOk)
    EVT_LIST_ITEM_ACTIVATED(1, TFXmlWybor::OnItemActivated)
wxEND_EVENT_TABLE()

TFXmlWybor::TFXmlWybor(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxDialog(parent, id, wxEmptyString, pos, size, style)
{
    list = new wxXmlListCtrl(this, 1, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    auto* choose = new wxButton(this, wxID_OK, _("Wybierz"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    SetTitle(_("Wybór"));
    list->SetMinSize(wxSize(500, 400));

    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->Add(list, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(choose, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    SetSizerAndFit(grid);
    Layout();
    SetSearchAccelerator(this);
}

void TFXmlWybor::SetColumnCaptions(const wxString& captions)
{
    list->SetColumnAliases(captions);
}
void TFXmlWybor::SetHeaderCaptions(const wxString& pairs)
{
    list->SetColumnCaptions(pairs);
}
void TFXmlWybor::SetColumns(const wxString& columns)
{
    list->SetColumns(columns);
}
void TFXmlWybor::SetColumnWidths(const wxString& widths)
{
    list->SetColumnWidths(widths);
}
void TFXmlWybor::SetValueFormatter(ValueFormatter formatter)
{
    list->SetCellFormatter(std::move(formatter));
}

bool TFXmlWybor::LoadList(const wxString& command, const wxString& keyField)
{
    // On failure the size is left alone and the caller gets false, so it can give up showing the
    // dialog.
    if (!list->LoadWithKey(command, keyField, true, false))
        return false;
    WidenToColumns();
    return true;
}

void TFXmlWybor::LoadFromNode(TEngineRecordset* table, const wxString& keyField)
{
    list->AttachTableWithKey(table, keyField);
    WidenToColumns();
}

// The list as wide as its columns (and the room of a vertical scroll bar),
// so that the window fitted to its content shows every column whole.
void TFXmlWybor::WidenToColumns()
{
    // Columns of 200, 250 and 150 with a 15 pixel scroll bar give 600 + 15 + 4 = 619, above the
    // initial minimum of 500, so the list becomes at least 619 by 400. Columns adding up to 300
    // give 319 and change nothing.
    int width = 0;
    for (int c = 0; c < list->GetColumnCount(); ++c)
        width += list->GetColumnWidth(c);
    width += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list) + 4;
    // This is the current minimum, perhaps already raised by an earlier load, so the list can grow
    // from load to load but does not shrink.
    const wxSize least = list->GetMinSize();
    if (width <= least.GetWidth())
        return;
    list->SetMinSize(wxSize(width, least.GetHeight()));
    // A new minimum size alone does not move the window; this refits it to the sizer and raises
    // its own minimum.
    GetSizer()->SetSizeHints(this);
}

void TFXmlWybor::SetDialogTitle(const wxString& title)
{
    SetTitle(title);
}

long TFXmlWybor::GetSelectedRow() const
{
    // Returns 0 when no row is selected, the same value as for a row whose key is 0.
    // CheckSelection refuses both cases.
    return list->GetSelectedIndex() >= 0 ? list->GetSelectedId() : 0;
}

wxString TFXmlWybor::GetSelectedField(const wxString& field) const
{
    if (list->GetSelectedIndex() < 0)
        return wxEmptyString;
    return list->GetSelectedText(field);
}

bool TFXmlWybor::CheckSelection()
{
    if (list->GetSelectedIndex() >= 0 && list->GetSelectedId() != 0)
        return true;
    wxMessageBox(_("Żadna linia nie została wybrana"), _("Błąd"), wxOK | wxICON_WARNING, this);
    return false;
}

void TFXmlWybor::OnOk(wxCommandEvent&)
{
    if (CheckSelection())
        EndModal(wxID_OK);
}

void TFXmlWybor::OnItemActivated(wxListEvent&)
{
    // Validate is virtual and returns true in this class, so activating a row closes the dialog
    // unless a derived class refuses.
    if (Validate())
        EndModal(wxID_OK);
}
} // namespace szk
