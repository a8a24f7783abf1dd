/*
 * Saves and hands out the content of a list page, taking all of it from the model behind the list
 * control. Save asks for a path through AskSavePath and passes it to SaveTo, where the file ending
 * picks the format: a workbook written by an engine command, plain text, or an HTML page. A page
 * without a list gives empty content instead of failing.
 */
#include "lists/TPAuiLista.h"

#include "controls/ListExports.h"
#include "controls/ListModelExports.h"
#include "controls/SaveFileChoice.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace szk
{
// Creation by class name goes through the default constructor, so that constructor has to stay.
wxIMPLEMENT_DYNAMIC_CLASS(TPAuiLista, wxPanel);

TPAuiLista::TPAuiLista() = default;

TPAuiLista::TPAuiLista(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long,
                       const wxString& name)
    : IPLista(parent, id, pos, size, wxTAB_TRAVERSAL, name)
{
}

void TPAuiLista::RefreshRows(bool refill)
{
    if (list)
        list->RefreshRows(refill);
}

wxString TPAuiLista::GetHtml()
{
    return list ? ListModelHtmlPage(list->GetModel()) : wxString();
}

// Shows the message and returns null, so a caller must test the result.
TMainFrame* TPAuiLista::GetOwnerFrame()
{
    NotImplementedMessage();
    return nullptr;
}

void TPAuiLista::NotImplementedMessage()
{
    wxMessageBox(_("Nie zaimplementowane"), wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
}

wxString TPAuiLista::AskSavePath()
{
    return AskSaveFilePath(
        this,
        _("skoroszyt programu Excel (*.xlsx)|*.xlsx|plik HTML (*.html)|*.html|plik tekstowy (*.txt)|*.txt"));
}

// True is returned after a cancelled dialog as well: the result does not tell whether a file was
// written.
bool TPAuiLista::Save()
{
    const wxString path = AskSavePath();
    if (!path.empty())
        SaveTo(path);
    return true;
}

void TPAuiLista::SaveTo(const wxString& path)
{
    wxFileName file(path);
    const wxString ending = file.GetExt();
    if (ending == "xls" || ending == "xlsx")
    {
        // The engine writes an Office Open XML workbook: it is named so.
        file.SetExt("xlsx");
        const wxString sheetPath = file.GetFullPath();
        // Both names are passed because the file written may not be the one chosen: report.xls
        // becomes report.xlsx.
        if (!MayReplaceFile(this, path, sheetPath))
            return;
        // The engine writes the spreadsheet; the path is escaped like any value.
        const wxString table = list ? ListModelTableXml(list->GetModel()) : wxString();
        // The table is already XML and goes in as a fragment; without a list it is empty and the
        // command is still sent.
        const wxString command =
            FormatCommand("<ARKUSZ_KALK TYP_AKCJI=\"ZAPISZ\" PLIK=\"%s\">\n%s</ARKUSZ_KALK>", sheetPath,
                          XmlFragment{table});
        TEngineQuery query;
        query.ExecuteWrite(command, true, false);
        return;
    }
    // A page may well be opened in a spreadsheet (an .xls name does): its cells marked.
    const wxString text = ending == "txt" ? GetText() : ListExportSpreadsheetPage(ExtractLinkText(GetHtml()));
    // GetText is empty in this class, so a .txt file gets its content from a derived class that
    // overrides it.
    WriteStringToFile(path, text);
}
} // namespace szk
