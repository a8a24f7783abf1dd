/*
 * Keeps the list of report templates and opens an editor window for each new, changed or copied
 * one. OpenEditor creates the editor hidden; the callers fill it and show it, or destroy it when
 * loading fails. Editors get this window both as parent and as the opener, through which
 * TemplateSaved refreshes the list. As the window is not modal, it is created on the heap and
 * destroys itself on closing.
 */
#include "cutdata/TFTabRaporty.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/PrintTemplateKey.h"
#include "cutdata/TFTabWzorzec.h"
#include "cutdata/TWzorzecData.h"
#include "forms/templateprint/TTemplatePrint.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>

namespace szk
{
TFTabRaporty::TFTabRaporty(wxWindow* parent)
    : ILista(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    SetDefaultSize(600, 450);
    keyField = "ID_WZORZEC";
    CreateLayout();
    SetTitle(_("Raporty tabelaryczne"));
    toolbar->ShowPreviewTool(true);
    toolbar->ShowAdminTool(true, _("Kopiuj"));
    toolbar->Realize();
    TFTabRaporty::GetColumns();
    // Both ways of closing destroy the window instead of merely hiding it, so ShowCutDataReports
    // builds a fresh list the next time.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Destroy(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
}

void TFTabRaporty::BuildListCommand()
{
    command = FormatCommand("<WZORZEC TYP_AKCJI=\"LISTA\" NAZWA=\"%s\" STATUS=\"%d\"/>",
                            PrintTemplateKey(kCutDataReportKind), 1);
}

void TFTabRaporty::GetColumns()
{
    list->SetColumns("OPIS");
    list->SetColumnWidths("OPIS:500");
}

// Returns a hidden editor, or null when the field dictionary could not be read. As the dictionary
// then stays empty, the next attempt tries to load it again.
TFTabWzorzec* TFTabRaporty::OpenEditor()
{
    // The field dictionary is read once the first editor opens.
    if (FieldDictionary().Fields().empty() && !FieldDictionary().Load())
        return nullptr;
    auto* editor = new TFTabWzorzec(this, this);
    editor->SetKind(kCutDataReportKind);
    return editor;
}

TFTabWzorzec* TFTabRaporty::NewTemplate()
{
    TFTabWzorzec* editor = OpenEditor();
    if (editor)
        editor->Show();
    return editor;
}

TFTabWzorzec* TFTabRaporty::EditTemplate()
{
    if (!CheckSelection())
        return nullptr;
    TFTabWzorzec* editor = OpenEditor();
    if (!editor)
        return nullptr;
    if (!editor->Load(list->GetSelectedId()))
    {
        // The editor was never shown, so the user has no means of closing it; it has to be
        // destroyed here.
        editor->Destroy();
        return nullptr;
    }
    editor->Show();
    return editor;
}

TFTabWzorzec* TFTabRaporty::CopyTemplate()
{
    if (!CheckSelection())
        return nullptr;
    TFTabWzorzec* editor = OpenEditor();
    if (!editor)
        return nullptr;
    // Differs from EditTemplate only in this call, which loads the chosen template as a new one.
    if (!editor->LoadAsNew(list->GetSelectedId()))
    {
        editor->Destroy();
        return nullptr;
    }
    editor->Show();
    return editor;
}

void TFTabRaporty::DeleteTemplate()
{
    if (!CheckSelection())
        return;
    if (wxMessageBox(_(L"Czy usunąć wybrany raport?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    // The id is read again here rather than kept from before the question; the list is reloaded
    // only if the deletion went through.
    if (query.ExecuteWrite(
            FormatCommand("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_USUN ID_WZORZEC=\"%ld\"/></WZORZEC>",
                          list->GetSelectedId())))
        Requery();
}

void TFTabRaporty::RunTemplate()
{
    if (!CheckSelection())
        return;
    // The job lives on the stack, so it exists only until Print returns. One that did not load is
    // dropped without printing.
    TTemplatePrint job(list->GetSelectedId(), this);
    if (!job.IsLoaded())
        return;
    job.SetElementId(0);
    job.Print();
}

void TFTabRaporty::TemplateSaved(long id, bool)
{
    // The list is read before the selection is made, because a newly saved template has no row to
    // select until then.
    Requery();
    list->SelectId(id);
}

TFTabRaporty* ShowCutDataReports(wxWindow* parent)
{
    // The parent's children are searched by type instead of keeping a pointer, so there is none to
    // go stale when the window destroys itself. The parent must not be null. A window found this
    // way is raised without reading its list again.
    for (wxWindow* child : parent->GetChildren())
        if (auto* open = dynamic_cast<TFTabRaporty*>(child))
        {
            open->Raise();
            return open;
        }
    auto* window = new TFTabRaporty(parent);
    // The window is shown only once its list has been read; after a failure it is destroyed and
    // null is returned.
    if (!window->Requery())
    {
        window->Destroy();
        return nullptr;
    }
    window->Show();
    return window;
}
} // namespace szk
