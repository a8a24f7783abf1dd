/*
 * Keeps a chosen group's id together with the label that shows its path. SetGroup is the one place
 * that changes them, whether called by the owner or after the picker is confirmed.
 */
#include "lists/TPWybGrupy.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "lists/TWyborGrupy.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
// Stands in the label while no group is chosen. The constructor fits the panel around it, so its
// 70 characters also set the initial room for a path.
const wxString TPWybGrupyNoPath(70, '_');
}

wxBEGIN_EVENT_TABLE(TPWybGrupy, wxPanel)
    EVT_BUTTON(1, TPWybGrupy::OnChoose)
wxEND_EVENT_TABLE()

TPWybGrupy::TPWybGrupy(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    button = new wxButton(box->GetStaticBox(), 1, _("Grupa"));
    path = new wxStaticText(box->GetStaticBox(), wxID_ANY, TPWybGrupyNoPath);
    wxFont font = path->GetFont();
    font.SetPointSize(8);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    path->SetFont(font);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Room above and below: the frame's lines take more of its inside than
    // the sizer allows for, which cut the button's lower edge.
    row->Add(button, 0, wxLEFT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    row->Add(path, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    row->Add(20, 20);
    box->Add(row, 0, wxEXPAND);
    SetSizerAndFit(box);
}

void TPWybGrupy::SetGroup(long id, bool allowChange)
{
    groupId = id;
    if (id == 0)
    {
        path->SetLabelText(TPWybGrupyNoPath);
        return;
    }
    TEngineQuery query;
    if (query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", id)))
        path->SetLabelText(query.GetField("SCIEZKA"));
    // Nothing here enables the button again, so a later call with allowChange true does not undo
    // this.
    if (!allowChange)
        button->Disable();
}

wxString TPWybGrupy::GetGroupPath() const
{
    // The id is tested first so that the underscores are not returned as a path. SetLabelText and
    // GetLabelText treat "&" as plain text, so "A&B" comes back unchanged.
    return groupId != 0 ? path->GetLabelText() : wxString();
}

void TPWybGrupy::OnChoose(wxCommandEvent&)
{
    TWyborGrupy* picker = GroupPickerInstance();
    // Set before each showing, so the picker follows this panel's current mode. Cancelling leaves
    // the group as it was.
    picker->SetSelectionMode(selectionMode);
    if (picker->ShowModal() == wxID_OK)
        SetGroup(picker->GetSelectedId(), true);
}
} // namespace szk
