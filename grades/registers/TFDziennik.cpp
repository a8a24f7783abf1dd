/*
 * Edits one class register in a dialog made of a toolbar, a register panel and OK/Cancel. Tools
 * and list keys lead to the same public methods, which take the selected row from the panel, ask
 * or report where needed, and leave the change itself to the panel. Loading is handed to the panel
 * too, and its Save decides whether OK closes the window. The two print methods go through an
 * engine query and the printout viewer without touching the panel, so they need no load first.
 */
#include "grades/registers/TFDziennik.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/PrintoutViewerHook.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "forms/TFOkresSzkolny.h"
#include "grades/registers/TDziennikToolbar.h"
#include "grades/registers/TPDziennik.h"
#include "grades/registers/TRegisterPersonList.h"
#include "lists/TFWybStudentPelny.h"
#include "lists/TPWybStudentPelny.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kPagePresetA4Portrait = 3;

void Error(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

bool Ask(wxWindow* parent, const wxString& question)
{
    return wxMessageBox(question, _("Pytanie"), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

} // namespace SZK_LOCAL
} // namespace

// The title and style arguments are unnamed and ignored; the caption and dialog style are fixed
// here.
TFDziennik::TFDziennik(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                       const wxSize& size, long)
    : wxDialog(parent, id, _("Lista dziennikowa"), pos, size, wxDEFAULT_DIALOG_STYLE)
{
    toolbar = new TDziennikToolbar(this);
    panel = new TPDziennik(this);
    panel->SetMinSize(wxSize(530, 470));
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* sizer = new wxFlexGridSizer(3, 1, 0, 0);
    sizer->AddGrowableRow(1);
    sizer->AddGrowableCol(0);
    sizer->Add(toolbar, 0, wxEXPAND);
    sizer->Add(panel, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALL | wxALIGN_CENTER, 5);
    SetSizerAndFit(sizer);
    Layout();
    CentreOnScreen(wxBOTH);
    SetSearchAccelerator(this);

    // Bound without an id, so every tool event of the dialog arrives in OnTool.
    Bind(wxEVT_TOOL, &TFDziennik::OnTool, this);
    // Button events climb from child to parent window, so the dialog can catch this id from a
    // button inside a child.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ChoosePeriod(); }, ID_REGISTER_PERIOD);
    // Replaces the default OK handling of wxDialog, which would close the window without saving.
    Bind(wxEVT_BUTTON, &TFDziennik::OnOk, this, wxID_OK);
    panel->GetList()->Bind(wxEVT_LIST_KEY_DOWN, &TFDziennik::OnListKey, this);
}

bool TFDziennik::LoadForGroup(long groupId, long periodCode)
{
    return panel->LoadForGroup(groupId, periodCode);
}

bool TFDziennik::LoadList(long listId)
{
    return panel->LoadList(listId);
}

void TFDziennik::SetGroup(long groupId)
{
    panel->SetGroup(groupId);
}

// Meant for a register without a loaded group list, as TFDzienniki::AddList uses it. Realize is
// needed again after DeleteTool so that the bar is laid out without the tool.
void TFDziennik::RemoveRefreshTool()
{
    toolbar->DeleteTool(RegisterToolRefresh);
    toolbar->Realize();
}

void TFDziennik::OnTool(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case RegisterToolAdd:
        AddPerson();
        break;
    case RegisterToolStrikeOff:
        StrikeOffOrRemove();
        break;
    case RegisterToolUp:
        MoveUp();
        break;
    case RegisterToolDown:
        MoveDown();
        break;
    case RegisterToolRefresh:
        RefreshFromGroup();
        break;
    default:
        event.Skip();
    }
}

// Opens the person chooser on the register's own group. A person is added only after OK with a
// non-zero id, since 0 means nobody was picked.
void TFDziennik::AddPerson()
{
    TFWybStudentPelny chooser(this, wxID_ANY, wxEmptyString);
    chooser.ReloadGroupTree("GRUPA");
    chooser.SelectGroup(panel->GetGroupId());
    chooser.HideNotFoundStrip();
    chooser.HideStatusFilter();
    if (chooser.ShowModal() == wxID_OK && chooser.GetSelectedId() != 0)
        panel->AddPerson(chooser.GetSelectedId());
}

// The row's STATUS chooses the action. A person with "1" is only struck off, after a question; any
// other status, such as "2" for one already struck off, leads to the question about removing the
// row.
void TFDziennik::StrikeOffOrRemove()
{
    const int index = panel->GetSelectedIndex();
    if (index < 0)
    {
        SZK_LOCAL::Error(this, _(L"Żadna linia nie została wybrana"));
        return;
    }
    if (panel->GetRowField(index, "STATUS") == "1")
    {
        if (SZK_LOCAL::Ask(this, _(L"Czy skreślić wybraną osobę?")))
            panel->StrikeOff(index);
        return;
    }
    if (SZK_LOCAL::Ask(this, _(L"Czy usunąć wybraną osobę z listy?")))
        panel->RemovePerson(index);
}

// Only a missing selection, a negative index, is handled here; any other index goes to the panel
// as it is, row 0 included.
void TFDziennik::MoveUp()
{
    const int index = panel->GetSelectedIndex();
    if (index < 0)
        SZK_LOCAL::Error(this, _(L"Linia nie została wybrana"));
    else
        panel->MoveUp(index);
}

void TFDziennik::MoveDown()
{
    const int index = panel->GetSelectedIndex();
    if (index < 0)
        SZK_LOCAL::Error(this, _(L"Linia nie została wybrana"));
    else
        panel->MoveDown(index);
}

void TFDziennik::RefreshFromGroup()
{
    panel->RefreshFromGroup();
}

void TFDziennik::ChoosePeriod()
{
    TFOkresSzkolny dialog(this);
    if (dialog.ShowModal() == wxID_OK)
        panel->SetPeriod(dialog.GetPeriod());
}

// When Save returns false the dialog stays open with the edits still in the panel.
void TFDziennik::OnOk(wxCommandEvent&)
{
    if (panel->Save())
        EndDialogWith(*this, wxID_OK);
}

void TFDziennik::OnListKey(wxListEvent& event)
{
    switch (event.GetKeyCode())
    {
    // Enter is consumed without an action; only keys in the default branch are skipped on to
    // further handlers.
    case WXK_RETURN:
        break;
    case WXK_DELETE:
        StrikeOffOrRemove();
        break;
    case WXK_INSERT:
        AddPerson();
        break;
    default:
        event.Skip();
    }
}

bool TFDziennik::PrintList(long listId)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KL_LISTA TYP_AKCJI=\"WYDRUK\" ID_KL_LISTA=\"%ld\"/>", listId)))
        return false;
    // The parent window is preferred for the viewer because this dialog may be created just to
    // print and never be shown.
    return ShowPrintout(GetParent() ? GetParent() : this, query.GetText(), SZK_LOCAL::kPagePresetA4Portrait,
                        1);
}

// Finds the register before printing it. With periodCode 0 the engine is first asked for the
// group's period by date, and its ID_OKRES replaces the 0; a given period skips that query. The
// lookup then asks for TYP 1 and STATUS 1.
bool TFDziennik::PrintCurrentList(long groupId, long periodCode)
{
    TEngineQuery query;
    if (periodCode == 0)
    {
        if (!query.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", groupId)))
            return false;
        periodCode = query.GetFieldLong("ID_OKRES");
    }
    long id = 0;
    if (!query.GetId(
            FormatCommand("<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" TYP=\"%d\" "
                          "STATUS=\"%d\"/>",
                          groupId, periodCode, 1, 1),
            id))
        return false;
    // The id started at 0, so 0 after a successful query means no such register exists; the user
    // is told and nothing is printed.
    if (id == 0)
    {
        SZK_LOCAL::Error(this, _(L"Lista dziennikowa dla bieżącego okresu szkolnego nie jest utworzona"));
        return false;
    }
    return PrintList(id);
}
} // namespace szk
