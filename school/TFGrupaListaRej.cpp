/*
 * Asks the engine for a group's register list with just two choices, the list type and the day.
 * The opener sets the group, and staged generation if wanted, after construction and before Ok,
 * because the constructor resets both. Ok runs BuildListCommand, which formats the transaction and
 * sends it; the reply text is kept in answer and the dialog closes only if the engine succeeded.
 */
#include "school/TFGrupaListaRej.h"
#include "controls/SessionDatePicker.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "lists/PersonSearchForm.h"
#include "school/GroupListControls.h"
#include <memory>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/xml/xml.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(TFGrupaListaRej, wxDialog)
    EVT_BUTTON(wxID_OK, TFGrupaListaRej::OnOk)
wxEND_EVENT_TABLE()

TFGrupaListaRej::TFGrupaListaRej(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    listType = CreateGroupListTypeBox(this);
    wxSizer* dateBox = CreateGroupListDateBox(this, datePicker);

    InitControls();

    auto* column = new wxFlexGridSizer(1, 0, 0);
    column->AddGrowableCol(0);
    column->Add(listType, 0, wxEXPAND | wxALL, 2);
    column->Add(dateBox, 0, wxEXPAND);
    AddButtonRow(this, column, _("Ok"));
    SetSizer(column);
    Fit();
    Centre();

    groupId = 0;
    stagedGeneration = 0;
    SetSearchAccelerator(this);
}

void TFGrupaListaRej::InitControls()
{
    SetTitle(_("Lista rejestrowa"));
    listType->SetSelection(0);
}

void TFGrupaListaRej::DisableListType()
{
    listType->SetSelection(0);
    listType->Disable();
}

int TFGrupaListaRej::GetListKind() const
{
    return listType->GetSelection() == 1 ? 5 : 2;
}

// Here the list type travels as an attribute of the opening tag, and the status is fixed at 1
// because the dialog has no status boxes. With the first list type and no staging, GEN_ETAPAMI is
// 0 and RODZAJ_LISTY is 2.
wxString TFGrupaListaRej::ListCommand(const std::vector<int>& kinds) const
{
    return FormatCommand(
               "<TRANSAKCJA TYP=\"STUDENT_LISTA\" DATA_AKT=\"%s\" REJESTROWA=\"1\" GEN_ETAPAMI=\"%d\" "
               "RODZAJ_LISTY=\"%d\">",
               FormatDate(datePicker->GetValue()), stagedGeneration, GetListKind()) +
           PersonKindsCommand(kinds) + FormatCommand("<STATUS WARTOSC=\"%d\"/>", 1) + GroupCommand(groupId) +
           "</TRANSAKCJA>";
}

// A failed call returns before answer is touched, so an earlier printout survives.
bool TFGrupaListaRej::RunListCommand(const wxString& command)
{
    std::unique_ptr<wxXmlNode> node;
    wxString text;
    if (!EngineExecute(command, node, text, true, true))
        return false;
    answer = text;
    return true;
}

// Same kinds as TFGrupaLista sends, but without 4.
bool TFGrupaListaRej::BuildListCommand()
{
    return RunListCommand(ListCommand({3, 6, 9, 12, 13, 14}));
}

void TFGrupaListaRej::OnOk(wxCommandEvent&)
{
    if (BuildListCommand())
        EndModal(wxID_OK);
}
} // namespace szk
