/*
 * Lets the user pick one certificate template from those offered for a group and keeps its id for
 * the caller. LoadTemplates has to succeed before the dialog is shown, because it fills both offer
 * and the unsorted list box, and a list box index is then used directly as an index into
 * offer.ids. A click on a row and the OK button each turn that index into chosenTemplate, and OK
 * closes the dialog only when a row is selected.
 */
#include "grades/gradelists/TFOcenySwiadectwo.h"

#include "controls/WindowHelpers.h"
#include "core/SharedHelpers.h"
#include "core/TEngineRecordset.h"
#include "grades/gradelists/TSwiadectwoToolbar.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Items above this index are scrolled to the top when selected by the dialog.
constexpr int kVisibleWithoutScrolling = 5;

// Text that is empty or not wholly a number gives 0, so "12" gives 12 and "12a" gives 0.
long NumberOf(const wxString& text)
{
    long value = 0;
    return text.ToLong(&value) ? value : 0;
}

// ID_TEKST of a template of the operator's list; 0 when it has none.
long TemplateTextId(long templateId)
{
    // Ids are compared as text, hence the formatting. The search moves the cursor of TemplateTable
    // itself and leaves it on the match or past the end.
    const wxString id = wxString::Format("%ld", templateId);
    for (TemplateTable.First(); !TemplateTable.Eof(); TemplateTable.Next())
        if (TemplateTable.GetField("ID_WZORZEC", TFieldNameKind::Original) == id)
            return NumberOf(TemplateTable.GetField("ID_TEKST", TFieldNameKind::Original));
    return 0;
}
} // namespace SZK_LOCAL
} // namespace

TFOcenySwiadectwo::TFOcenySwiadectwo(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                     const wxSize& size, long style)
    : wxDialog(parent, id, _(L"Wybór świadectwa"), pos, size, style)
{
    toolbar = new TSwiadectwoToolbar(this, wxID_ANY);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Wybór świadectwa"));
    templates =
        new wxListBox(box->GetStaticBox(), ListId, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    templates->SetMinSize(wxSize(500, 100));
    box->Add(templates, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toolbar, 0, wxEXPAND);
    sizer->Add(box, 1, wxEXPAND | wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(sizer);
    CentreOnParent();
    templates->Bind(wxEVT_LISTBOX, &TFOcenySwiadectwo::OnTemplateSelected, this);
    Bind(wxEVT_BUTTON, &TFOcenySwiadectwo::OnOk, this, wxID_OK);
}

bool TFOcenySwiadectwo::LoadTemplates(long groupId, long templateId)
{
    group = groupId;
    if (!FillCertificateTemplates(this, group, offer))
        return false;
    templates->Set(offer.descriptions);
    if (templateId != 0)
        SelectTemplate(templateId);
    else
        templates->SetSelection(0);
    return true;
}

void TFOcenySwiadectwo::SelectTemplate(long templateId)
{
    for (size_t i = 0; i < offer.ids.size(); ++i)
    {
        if (SZK_LOCAL::NumberOf(offer.ids[i]) != templateId)
            continue;
        templates->SetSelection(int(i));
        // Index 5 is left where it is, index 6 is scrolled to the top.
        if (int(i) > SZK_LOCAL::kVisibleWithoutScrolling)
            templates->SetFirstItem(int(i));
        return;
    }
    // An id that is no longer offered falls back to the first template.
    templates->SetSelection(0);
}

void TFOcenySwiadectwo::OnTemplateSelected(wxCommandEvent&)
{
    const int selected = templates->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    chosenTemplate = SZK_LOCAL::NumberOf(offer.ids[selected]);
    helpTextId = SZK_LOCAL::TemplateTextId(chosenTemplate);
    // The templates' help texts are not part of this program yet: the
    // help tool stays off.
    toolbar->EnableTool(TSwiadectwoToolbar::Help, false);
}

void TFOcenySwiadectwo::OnOk(wxCommandEvent&)
{
    const int selected = templates->GetSelection();
    if (selected == wxNOT_FOUND)
    {
        wxMessageBox(_(L"Nie zostało wybrane świadectwo"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Read again here because a selection made by code sends no wxEVT_LISTBOX: OK on the
    // preselected row would otherwise return 0.
    chosenTemplate = SZK_LOCAL::NumberOf(offer.ids[selected]);
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
