/*
 * Keeps the recipients of an e-mail in a vector and redraws the list control from it after each
 * change, so line n of the control is element n of the vector. Load replaces the vector from the
 * stored links, AddOperator passes the chosen operator through the checks of AddChosen, and
 * RemoveOperator deletes by line number. The save reads only the ids back from the vector.
 */
#include "forms/TPTabMailAdresaci.h"

#include "controls/TFXmlWybor.h"
#include "core/CommandText.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace szk
{
TPTabMailAdresaci::TPTabMailAdresaci(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxPanel(parent, id, pos, size, style)
{
    toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL);
    toolbar->SetToolBitmapSize(wxSize(32, 32));
    toolbar->AddTool(ID_ADD, _("Dodaj"), LoadProgramIcon("pics\\add.png", 32), _("Dodaj element"));
    toolbar->AddTool(ID_REMOVE, _("Usuń"), LoadProgramIcon("pics\\delete.png", 32), _("Usuń pozycję"));
    toolbar->Realize();
    list = new wxListCtrl(this, 7, wxDefaultPosition, wxDefaultSize,
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);
    list->InsertColumn(0, _("Nazwisko i imię"), wxLIST_FORMAT_LEFT, 300);
    list->SetMinSize(wxSize(640, 480));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toolbar, 0, wxEXPAND);
    sizer->Add(list, 1, wxEXPAND);
    SetSizerAndFit(sizer);
    Bind(wxEVT_TOOL, &TPTabMailAdresaci::AddOperator, this, ID_ADD);
    Bind(wxEVT_TOOL, &TPTabMailAdresaci::RemoveOperator, this, ID_REMOVE);
}

void TPTabMailAdresaci::ShowRows()
{
    // Rebuilding from scratch also drops the selection, so after a removal a line must be selected
    // again before the next one.
    list->DeleteAllItems();
    for (const Recipient& r : rows)
        list->InsertItem(list->GetItemCount(), r.name);
}

bool TPTabMailAdresaci::Load(long element, long linkType)
{
    TEngineQuery links;
    // A failed query returns before the rows are cleared, so the recipients already shown stay.
    if (!links.Execute(FormatCommand("<POLACZENIE TYP_AKCJI=\"LISTA\" ID_ELEMENT1=\"%ld\" TYP=\"%ld\" />",
                                     element, linkType)))
        return false;
    rows.clear();
    bool all = true;
    TEngineRecordset answer(links.GetAnswer());
    for (answer.First(); !answer.Eof(); answer.Next())
    {
        Recipient r;
        r.id = StrToLong(answer.GetField("ID_ELEMENT2"));
        // A link gives only the operator's id, so the name takes a query for each recipient. The
        // first failure ends the loop; the rows read so far are still shown.
        TEngineQuery op;
        if (!op.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", r.id)))
        {
            all = false;
            break;
        }
        r.name = op.GetField("NAZWISKO") + " " + op.GetField("IMIE");
        rows.push_back(r);
    }
    ShowRows();
    return all;
}

wxString TPTabMailAdresaci::GetRecipientsXml() const
{
    // Without recipients the element is still written, just empty. Ids 5 and 8 give two OPERATOR
    // elements in list order.
    wxString xml = "<MAIL_OPERATOR>";
    for (const Recipient& r : rows)
        xml += FormatCommand("<OPERATOR ID=\"%ld\"/>", r.id);
    return xml + "</MAIL_OPERATOR>";
}

bool TPTabMailAdresaci::AddChosen(long id, const wxString& name, const wxString& address)
{
    // Duplicates are tested before the address, so an operator already listed gets that message
    // whatever the address is.
    if (std::any_of(rows.begin(), rows.end(), [id](const Recipient& r) { return r.id == id; }))
    {
        wxMessageBox(_("Wybrany operator jest już na liście"), _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (address.empty())
    {
        wxMessageBox(_("Wybrany operator nie posiada przypisanego adresu e-mail"), _("Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // The address is only checked, not kept: the save sends the id alone.
    rows.push_back({id, name});
    ShowRows();
    return true;
}

void TPTabMailAdresaci::AddOperator(wxCommandEvent&)
{
    TFXmlWybor chooser(this, wxID_ANY, wxEmptyString);
    chooser.SetColumns("NAZWISKO,IMIE,USER_NAME");
    chooser.SetColumnWidths("NAZWISKO:150,IMIE:150,USER_NAME:100");
    if (!chooser.LoadList("<OPERATOR_LISTA STATUS=\"1\" />", "ID"))
        return;
    if (chooser.ShowModal() != wxID_OK)
        return;
    // The name and address as the operator's record holds them.
    const long id = chooser.GetSelectedRow();
    TEngineQuery op;
    if (!op.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", id)))
        return;
    AddChosen(id, op.GetField("NAZWISKO") + " " + op.GetField("IMIE"), op.GetField("E_MAIL"));
}

void TPTabMailAdresaci::RemoveOperator(wxCommandEvent&)
{
    // Gives -1 when nothing is selected. The upper bound keeps the erase below inside the vector.
    const long at = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (at < 0 || at >= long(rows.size()))
    {
        wxMessageBox(_("Żadna linia nie została wybrana"), _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    rows.erase(rows.begin() + at);
    ShowRows();
}
} // namespace szk
