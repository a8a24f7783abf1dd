/*
 * Lists the fields of one template kind and passes the WSTAW text of the chosen one to a callback.
 * Load fills the list from the engine; the button and a double click both end in InsertSelected,
 * which reads the selected row. The panel knows nothing of the editor's text, so its owner has to
 * set the inserter for a choice to have any effect.
 */
#include "templates/editor/TPTemplateFieldList.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
TPTemplateFieldList::TPTemplateFieldList(wxWindow* parent) : wxPanel(parent)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY,
                              _(L"Pola wzorca (dwukrotne kliknięcie wstawia pole do tekstu wzorca)")),
             1, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxButton(this, IdInsert, _(L"Wstaw do wzorca")), 0, wxLEFT, 5);
    list =
        new wxXmlListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(420, 200), wxLC_REPORT | wxLC_SINGLE_SEL);
    list->SetColumns("POLE,OPIS,WSTAW");
    list->SetColumnWidths("POLE:150,OPIS:220,WSTAW:200");
    list->SetColumnCaptions(L"POLE:Pole,OPIS:Opis,WSTAW:Zapis we wzorcu");
    sizer->Add(row, 0, wxEXPAND | wxALL, 5);
    sizer->Add(list, 1, wxEXPAND);
    SetSizer(sizer);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { InsertSelected(); }, IdInsert);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED,
               [this](wxListEvent& event)
               {
                   // Selected first, because InsertSelected reads the list's selection and not the
                   // event.
                   list->SelectRow(event.GetIndex());
                   InsertSelected();
               });
}

bool TPTemplateFieldList::Load(const wxString& kindKey)
{
    // No key means nothing to ask the engine: the list stays as it is and the call counts as a
    // success.
    if (kindKey.empty())
        return true;
    return list->Load(FormatCommand("<WZORZEC TYP_AKCJI=\"POLA_RODZAJU\" NAZWA=\"%s\"/>", kindKey));
}

bool TPTemplateFieldList::InsertSelected()
{
    const wxString text = list->GetSelectedText("WSTAW");
    if (text.empty())
    {
        wxMessageBox(_(L"Wybierz pole z listy"), _(L"Informacja"), wxOK | wxICON_INFORMATION, this);
        return false;
    }
    if (inserter)
        inserter(text);
    return true;
}
} // namespace szk
