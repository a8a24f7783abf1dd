/*
 * Shows one group's subject lists of the chosen kind as rows of school periods, and opens other
 * dialogs to change them. ShowGroup stores the group id; the command is then built from that id
 * and the kind selected in the choice, so changing the kind needs only another Requery. Add, Edit
 * and View all end in OpenEditor, which works on a list id in a modal window. Rows are read again
 * after a confirmed or successful change, not patched in place.
 */
#include "grades/subjectlists/TFPrzedmiotListaHist.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/SchoolPeriod.h"
#include "core/SubjectListKinds.h"
#include "core/TRights.h"
#include "grades/subjectlists/TFPrzedmListaUstawienia.h"
#include "grades/subjectlists/TFPrzedmiotLista.h"
#include "lists/TListaToolBar.h"

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFPrzedmiotListaHist::TFPrzedmiotListaHist(wxWindow* parent)
    : ILista(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX)
{
    SetDefaultSize(640, 480);
    CreateLayout();
    SetTitle(_(L"Listy przedmiotów grupy"));
    keyField = "ID_PRZEDM_LISTA";

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, _("Typ")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
             5);
    const wxString kinds[] = {_("Przedmioty"), _(L"Klasyfikacja końcowa")};
    typeChoice = new wxChoice(box->GetStaticBox(), 1, wxDefaultPosition, wxSize(200, -1), 2, kinds);
    typeChoice->SetMinSize(wxSize(200, -1));
    typeChoice->SetSelection(0);
    box->Add(typeChoice, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // The cast relies on CreateLayout having set a wxFlexGridSizer. Inserting the box at index 1
    // pushes the item there down to 2, so the growable row moves from 1 to 2 and the kind box
    // keeps its natural height.
    auto* grid = static_cast<wxFlexGridSizer*>(GetSizer());
    grid->RemoveGrowableRow(1);
    grid->SetRows(4);
    grid->Insert(1, box, 0, wxEXPAND | wxALL, 5);
    grid->AddGrowableRow(2);
    Layout();

    toolbar->ShowPreviewTool(true);
    if (!OperatorMayUse(RightHistoricalSubjectListAdd))
        toolbar->ShowAddTool(false, wxEmptyString);
    if (!OperatorMayUse(RightHistoricalSubjectListEdit))
        toolbar->ShowEditTool(false, wxEmptyString);
    if (!OperatorMayUse(RightHistoricalSubjectListDelete))
        toolbar->ShowDeleteTool(false, wxEmptyString);

    typeChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Requery(); });
    list->SetFocus();
}

int TFPrzedmiotListaHist::GetListType() const
{
    // Anything but index 1, including no selection, counts as the group kind.
    return typeChoice->GetSelection() == 1 ? SubjectListFinal : SubjectListGroup;
}

wxString TFPrzedmiotListaHist::FormatPeriodCell(const wxString& column, const wxString& value)
{
    if (column != "OKRES")
        return value;
    long code = 0;
    // Empty text, text that is not a number and "0" all give the "undefined" label; only a nonzero
    // code reaches FormatSchoolPeriod.
    if (value.empty() || !value.ToLong(&code) || code == 0)
        return _(L"Nieokreślony");
    return FormatSchoolPeriod(code);
}

bool TFPrzedmiotListaHist::ShowGroup(long groupId)
{
    // Set before Requery because BuildListCommand puts the owner into the command.
    owner = groupId;
    GetColumns();
    return Requery();
}

void TFPrzedmiotListaHist::BuildListCommand()
{
    command = FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA\" STATUS=\"%d\" TYP=\"%d\" ID_KLIENT=\"%ld\"/>",
                            1, GetListType(), owner);
}

void TFPrzedmiotListaHist::GetColumns()
{
    list->SetColumnCaptions(L"OKRES:Okres szkolny");
    list->SetColumns("OKRES");
    list->SetColumnWidths("OKRES:400");
    list->SetColumnAliases("ID_OKRES:OKRES");
    list->SetCellFormatter(&TFPrzedmiotListaHist::FormatPeriodCell);
}

void TFPrzedmiotListaHist::OpenEditor(long listId, bool readOnly)
{
    TFPrzedmiotLista editor(this);
    // A list that fails to load never shows an editor, and the rows here stay as they were.
    if (!editor.OpenList(listId))
        return;
    if (readOnly)
        MakeWindowReadOnly(&editor);
    if (editor.ShowModal() == wxID_OK)
        Requery();
}

void TFPrzedmiotListaHist::Add()
{
    if (!OperatorMayUse(RightHistoricalSubjectListAdd))
        return;
    // Stays 0 when the settings are cancelled, which ends the method below. The inner block
    // destroys the settings dialog before the editor opens.
    long created = 0;
    {
        TFPrzedmListaUstawienia settings(this);
        settings.SetNewList(owner, 0);
        // Takes the kind now shown, so the new list belongs among the rows read next.
        settings.SetListType(GetListType());
        if (settings.ShowModal() == wxID_OK)
            created = settings.GetListId();
    }
    if (created == 0)
        return;
    // The new list shows at once, whatever the editor ends with.
    Requery();
    list->SelectId(created);
    OpenEditor(created, false);
}

void TFPrzedmiotListaHist::Edit()
{
    if (!OperatorMayUse(RightHistoricalSubjectListEdit))
        return;
    OpenEditor(list->GetSelectedId(), false);
}

void TFPrzedmiotListaHist::OnActivate()
{
    // Activating a row opens it read-only, even for an operator who may edit.
    View();
}

void TFPrzedmiotListaHist::View()
{
    OpenEditor(list->GetSelectedId(), true);
}

void TFPrzedmiotListaHist::Delete()
{
    if (!OperatorMayUse(RightHistoricalSubjectListDelete))
        return;
    if (wxMessageBox(_(L"Czy usunąć listę przedmiotów?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    // A failed write skips the re-read, leaving the rows and selection untouched.
    if (query.ExecuteWrite(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_USUN "
                                         "ID_PRZEDM_LISTA=\"%ld\"/></PRZEDM_LISTA>",
                                         list->GetSelectedId())))
        Requery();
}
} // namespace szk
