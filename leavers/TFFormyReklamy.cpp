/*
 * Shows two notebook pages: the definitions panel, which is a class of its own, and a list of the
 * groups' restrictions, which this class runs. LoadRestrictions fills the list, and
 * ShowMarketingDefinitions calls it before showing the window. Edit, delete and print first get an
 * id from SelectedRestriction and stop on 0. Adding and editing go through TFFormyReklamyGr, while
 * deleting and printing send their commands from here; whatever changes the data ends with a
 * Requery.
 */
#include "leavers/TFFormyReklamy.h"

#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "leavers/TFFormyReklamyGr.h"
#include "leavers/TPFormyReklamyDefi.h"
#include "lists/TListaToolBar.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace szk
{
TFFormyReklamy::TFFormyReklamy(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(640, 480),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    SetTitle(_("Informacje marketingowe"));
    notebook = new wxNotebook(this, wxID_ANY);
    definitions = new TPFormyReklamyDefi(notebook);
    notebook->AddPage(definitions, _("Definicja zbieranych informacji"));
    auto* page = new wxPanel(notebook);
    auto* tools = new TListaToolBar(page);
    tools->AddTool(ListToolPrint, _("Drukuj"), wxArtProvider::GetBitmap(wxART_PRINT, wxART_TOOLBAR),
                   _("Drukuj"));
    // Realize comes after AddTool, because a tool added later would not show up until the toolbar
    // is realized again.
    tools->Realize();
    restrictions = new wxXmlListCtrl(page, ListId, wxDefaultPosition, wxDefaultSize,
                                     wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    restrictions->SetMinSize(wxSize(640, 480));
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(tools, 0, wxEXPAND);
    pageSizer->Add(restrictions, 1, wxEXPAND);
    page->SetSizer(pageSizer);
    notebook->AddPage(page, _("Ograniczenia dla grup"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(notebook, 1, wxEXPAND);
    top->Add(new wxButton(this, wxID_CANCEL, _("Zamknij")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(top);
    SetSize(wxSize(640, 480));
    CentreOnParent();
    // Bound on the page and not on the dialog: events climb through parents, so tools on the
    // definitions page never pass here, even if they share these ids.
    page->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { AddRestriction(); }, ListToolAdd);
    page->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { EditRestriction(); }, ListToolEdit);
    page->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { DeleteRestriction(); }, ListToolDelete);
    page->Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { PrintRestriction(); }, ListToolPrint);
    restrictions->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditRestriction(); });
    restrictions->Bind(wxEVT_KEY_DOWN, &TFFormyReklamy::OnListKey, this);
}

bool TFFormyReklamy::LoadRestrictions()
{
    restrictions->SetColumns("SCIEZKA,OPIS");
    restrictions->SetColumnWidths("SCIEZKA:300,OPIS:300");
    // TYP 3 is also what TFFormyReklamyGr writes for a new restriction and asks for in its import
    // picker, so the three have to change together. ID_PARAM_LISTA is the key that
    // SelectedRestriction returns.
    return restrictions->LoadWithKey(
        FormatCommand("<FORMY_REKLAMY TYP_AKCJI=\"LISTA\" STATUS=\"%d\" TYP=\"%d\"/>", 1, 3),
        "ID_PARAM_LISTA");
}

// Returns the selected restriction's id, or 0 after it has told the user that none is selected, so
// callers just return on 0 and add no message.
long TFFormyReklamy::SelectedRestriction()
{
    const long id = restrictions->GetSelectedId();
    if (id == 0)
        wxMessageBox(_(L"Definicja informacji marketingowych dla grupy nie została wybrana"), _(L"Błąd"),
                     wxOK | wxICON_WARNING, this);
    return id;
}

void TFFormyReklamy::AddRestriction()
{
    TFFormyReklamyGr dialog(this);
    // A new restriction goes through Load(0) as well, since that builds the survey; if it can't be
    // built, the dialog isn't shown.
    if (dialog.Load(0) && dialog.ShowModal() == wxID_OK)
        restrictions->Requery();
}

void TFFormyReklamy::EditRestriction()
{
    const long id = SelectedRestriction();
    if (id == 0)
        return;
    TFFormyReklamyGr dialog(this);
    dialog.Load(id);
    if (dialog.ShowModal() == wxID_OK)
        restrictions->Requery();
}

void TFFormyReklamy::DeleteRestriction()
{
    const long id = SelectedRestriction();
    if (id == 0)
        return;
    if (wxMessageBox(_(L"Czy usunąć wybraną deinicję informacji marketingowych dla grupy?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // The delete command carries ZMIANA_NR, which the list doesn't show as a column, so the record
    // is read first. This comes after the question, so a user who says no causes no query.
    TEngineQuery read;
    if (!read.Execute(FormatCommand("<PARAM_LISTA TYP_AKCJI=\"DANE\" ID_PARAM_LISTA=\"%ld\"/>", id)))
        return;
    TEngineRecordset row;
    row.AttachQuery(read);
    // Moves to the record before its fields are read.
    row.First();
    TEngineQuery q;
    // The delete element travels inside the same PARAM_LISTA TYP_AKCJI="ZAPIS" envelope that
    // TFFormyReklamyGr uses for saving.
    if (q.ExecuteWrite(
            FormatCommand("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_USUN  ID_PARAM_LISTA=\"%ld\" "
                          "ZMIANA_NR=\"%s\" /></PARAM_LISTA>",
                          id, row.GetField("ZMIANA_NR"))))
        restrictions->Requery();
}

void TFFormyReklamy::PrintRestriction()
{
    const long id = SelectedRestriction();
    if (id == 0)
        return;
    TEngineQuery q;
    // The engine's reply is itself the printout, handed to the viewer as it came; on a failed
    // command no viewer opens.
    if (q.Execute(FormatCommand("<FORMY_REKLAMY TYP_AKCJI=\"WYDRUK\" ID_PARAM_LISTA=\"%ld\" />", id)))
        ShowPrintout(this, q.GetText(), 3, 1);
}

void TFFormyReklamy::OnListKey(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return EditRestriction();
    case WXK_DELETE:
        return DeleteRestriction();
    case WXK_INSERT:
        return AddRestriction();
    default:
        // Keys not handled above go on to the list, which needs them for moving the selection.
        event.Skip();
    }
}

void ShowMarketingDefinitions(wxWindow* parent)
{
    // The window lives on the stack, which works because ShowModal returns only when the user has
    // closed it.
    TFFormyReklamy window(parent);
    if (window.LoadRestrictions())
        window.ShowModal();
}
} // namespace szk
