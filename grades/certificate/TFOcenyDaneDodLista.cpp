/*
 * Shows a tick list of persons beside one form and copies what was entered into the row of each
 * ticked person. SetData must run first: it fills the list, remembers the row table and collects
 * the person ids. Each list item carries an index into personIds, which leads Accept from a tick
 * to the person's row. Accept writes only after somebody is ticked and the form is valid, and OnOk
 * closes the dialog only when Accept succeeds.
 */
#include "grades/certificate/TFOcenyDaneDodLista.h"
#include "controls/wxCheckedListCtrl.h"
#include "core/Dictionaries.h"
#include "core/ProgramIcons.h"
#include "core/TEngineRecordset.h"
#include "grades/certificate/TPOcenyDodDane.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <wx/xml/xml.h>

namespace szk
{
TFOcenyDaneDodLista::TFOcenyDaneDodLista(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size,
               style | wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)
{
    notebook = new wxNotebook(this, wxID_ANY);
    auto* listPage = new wxPanel(notebook, wxID_ANY);
    toolbar =
        new wxToolBar(listPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    toolbar->SetToolBitmapSize(wxSize(32, 32));
    toolbar->AddTool(kToolTickAll, _("Zaznacz wszystkich"), LoadProgramIcon("pics/select_all.png"),
                     _("Zaznacz wszystkich"));
    toolbar->AddTool(kToolUntickAll, _("Odznacz wszystkich"), LoadProgramIcon("pics/deselect_all.png"),
                     _("Odznacz wszystkich"));
    // Realize has to follow the AddTool calls, as it lays out the tools added so far.
    toolbar->Realize();
    persons = new wxCheckedListCtrl(listPage, 7, wxDefaultPosition, wxSize(800, 570));
    // This column gets no text from SetData; the number and the names start at column 1.
    persons->AppendColumn(" ", wxLIST_FORMAT_LEFT, 50);
    persons->AppendColumn(_("L.p."), wxLIST_FORMAT_LEFT, 50);
    persons->AppendColumn(_("Nazwisko"), wxLIST_FORMAT_LEFT, 200);
    persons->AppendColumn(_(L"Imię"), wxLIST_FORMAT_LEFT, 200);
    auto* listColumn = new wxBoxSizer(wxVERTICAL);
    listColumn->Add(toolbar, 0, wxEXPAND);
    listColumn->Add(persons, 1, wxEXPAND);
    listPage->SetSizer(listColumn);

    dataPage = new wxPanel(notebook, wxID_ANY);
    form = new TPOcenyDodDane(dataPage, wxID_ANY);
    auto* dataColumn = new wxBoxSizer(wxVERTICAL);
    dataColumn->Add(form, 1, wxEXPAND);
    dataPage->SetSizer(dataColumn);
    notebook->AddPage(listPage, _(L"Lista osób"));
    notebook->AddPage(dataPage, _("Dane"));

    auto* buttonPanel = new wxPanel(this, wxID_ANY);
    auto* ok = new wxButton(buttonPanel, wxID_OK, _("Ok"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(buttonPanel, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    buttonPanel->SetSizer(buttons);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(notebook, 1, wxEXPAND);
    column->Add(buttonPanel, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(column);

    // The handler does not skip the event, so the dialog's own closing on wxID_OK does not run and
    // a refused Accept keeps the window open.
    ok->Bind(wxEVT_BUTTON, &TFOcenyDaneDodLista::OnOk, this);
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { persons->CheckAll(true); }, kToolTickAll);
    toolbar->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { persons->CheckAll(false); }, kToolUntickAll);
    SetSearchAccelerator(this);
    Centre();
}

void TFOcenyDaneDodLista::SetData(TEngineRecordset& rows, TEngineRecordset& personTable, int listType)
{
    // Only the address is kept, so the caller's recordset must outlive the use of this dialog.
    rowTable = &rows;
    form->SetListType(listType);
    persons->DeleteAllItems();
    // Emptied together with the list, so that ids and items are built up again from zero.
    personIds.clear();
    for (personTable.First(); !personTable.Eof(); personTable.Next())
    {
        const long item = persons->InsertItem(persons->GetItemCount(), wxString());
        persons->SetItem(item, 1, wxString::Format("%ld", item + 1));
        persons->SetItem(item, 2, personTable.GetField("NAZWISKO"));
        persons->SetItem(item, 3, personTable.GetField("IMIE"));
        // The index is taken before the push: the first person gets 0, and personIds[0] is filled
        // on the next line. Accept looks ids up through this data and not through the item number,
        // so the link does not depend on an item's place in the list.
        persons->SetItemData(item, long(personIds.size()));
        personIds.push_back(personTable.GetField("ID_KLIENT"));
    }
    Fit();
    Centre();
    // Read after Fit, so that the form is given the size of the page as laid out.
    form->SetSize(dataPage->GetClientSize());
    form->FitToContents();
}

void TFOcenyDaneDodLista::OnOk(wxCommandEvent&)
{
    if (Accept())
        EndModal(wxID_OK);
}

bool TFOcenyDaneDodLista::Accept()
{
    // Tested before the form, so that with nobody ticked the user gets this message and not one
    // about the entries.
    if (persons->GetCheckedCount() == 0)
    {
        wxMessageBox(_(L"Nie zaznaczono żadnej osoby na liście"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     this);
        return false;
    }
    // The checks of one pupil's dialog, on what is entered for them all.
    if (!form->Validate())
        return false;
    if (rowTable != nullptr)
    {
        for (long item = 0; item < persons->GetItemCount(); ++item)
        {
            if (!persons->IsChecked(item))
                continue;
            const wxString& id = personIds[persons->GetItemData(item)];
            // A person without a row gets a new one holding the id. It is made current at once,
            // because the form attached below works on the table's current row; without that the
            // entries could land in another person's row.
            if (!rowTable->LocateSorted("ID_KLIENT", id))
            {
                wxXmlNode* row = rowTable->AppendRow();
                rowTable->SetField(row, "ID_KLIENT", id);
                rowTable->SetCurrentRow(row);
            }
            // Attached again for each person, since the current row has changed while the entries
            // in the form stay the same.
            form->AttachRowSet(*rowTable);
            form->ApplyEnteredToRow();
        }
    }
    return true;
}
} // namespace szk
