/*
 * Wraps one search panel in a dialog: tree loading, group selection and the chosen id are all
 * handed on to the panel, and the dialog keeps no choice of its own. The panel has to exist before
 * DoLayout, which puts it into the sizer.
 */
#include "lists/TFWybStudentPelny.h"
#include "lists/TPWybStudentPelny.h"
#include <wx/sizer.h>

namespace szk
{
TFWybStudentPelny::TFWybStudentPelny(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    panel = new TPWybStudentPelny(this, wxID_ANY);
    SetupControls();
    DoLayout();
    panel->SetResultOwner(this);
}

void TFWybStudentPelny::SetupControls()
{
    SetTitle(_(L"Wybór osoby"));
}

void TFWybStudentPelny::DoLayout()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    SetSizer(sizer);
    Fit();
    Centre();
}

void TFWybStudentPelny::ReloadGroupTree(const wxString& space)
{
    panel->ReloadGroupTree(space);
}

void TFWybStudentPelny::RefreshGroupTree()
{
    panel->RefreshGroupTree();
}

bool TFWybStudentPelny::SelectGroup(long id)
{
    return panel->SelectGroup(id);
}

void TFWybStudentPelny::HideNotFoundStrip()
{
    panel->HideNotFoundStrip();
    // Layout closes the gap the hidden strip leaves, then Fit shrinks the dialog to what is still
    // shown.
    Layout();
    Fit();
}

void TFWybStudentPelny::HideStatusFilter()
{
    panel->HideStatusFilter();
    Layout();
    Fit();
}

long TFWybStudentPelny::GetSelectedId() const
{
    return panel->GetSelectedId();
}
} // namespace szk
