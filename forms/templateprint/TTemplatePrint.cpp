/*
 * Prints one stored template: it reads the template's record, asks for extra fields, has the
 * engine fill the template and sends the answer to the output its format calls for. The
 * constructor loads the record; Print and PrintWithFields gather the values and both end in
 * Execute. Execute keeps the engine's answer in request, which ShowHtml and PrintForm then read.
 * The history flag decides whether a printout is recorded, and that happens only after it was
 * printed.
 */
#include "forms/templateprint/TTemplatePrint.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/PrintoutViewerHook.h"
#include "core/TOptions.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"
#include "forms/templateprint/TFUstWydrukForm.h"
#include "forms/templateprint/TFWydrukDefPola.h"
#include <wx/msgdlg.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The document as the text kept in the history.
wxString XmlNodeText(const wxXmlNode& node)
{
    wxXmlDocument document;
    // The document owns its root, so it gets a copy; the node itself stays with its owner.
    document.SetRoot(new wxXmlNode(node));
    wxString text;
    wxStringOutputStream out(&text);
    document.Save(out, wxXML_NO_INDENTATION);
    return text;
}
} // namespace SZK_LOCAL
} // namespace

wxString TTemplatePrint::DocumentText(const wxXmlNode& data)
{
    wxString text;
    for (const wxXmlNode* child = data.GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // Only the child elements are written, one after another; the enclosing element is left
        // out.
        wxString one = SZK_LOCAL::XmlNodeText(*child);
        // Without the declaration the document's save puts in front.
        if (one.StartsWith("<?xml"))
        {
            const int end = one.Find("?>");
            one = end == wxNOT_FOUND ? wxString() : one.Mid(size_t(end) + 2);
            one.Trim(false);
        }
        text += one;
    }
    return text;
}

TTemplatePrint::TTemplatePrint(long templateId, wxWindow* parent, MainPage mainPage)
    : templateId(templateId), parent(parent), mainPage(std::move(mainPage))
{
    TEngineQuery answer;
    // On failure ReadRecord is not reached, so loaded is not set.
    if (!answer.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", templateId)))
        return;
    ReadRecord(answer);
}

TTemplatePrint::TTemplatePrint(const TEngineQuery& answer, wxWindow* parent, MainPage mainPage)
    : parent(parent), mainPage(std::move(mainPage))
{
    templateId = answer.GetFieldLongOrZero("ID_WZORZEC");
    ReadRecord(answer);
}

void TTemplatePrint::ReadRecord(const TEngineQuery& answer)
{
    loaded = true;
    key = answer.GetField("NAZWA");
    format = int(answer.GetFieldLongOrZero("FORMAT"));
    // A record without a format is taken as HTML.
    if (format == 0)
        format = kFormatHtml;
    fields = answer.GetField("POLA");
    history = answer.GetFieldLongOrZero("HISTORIA") == 1;
    page.ReadFromAnswer(answer);
}

bool TTemplatePrint::Print()
{
    help.element = templateId;
    // A template that has no help still passes, with text id zero; a failed lookup stops the
    // print.
    if (!help.LoadByElement())
        return false;
    if (!fields.empty() && fields.StartsWith("<#SKRYPT>"))
    {
        // The marker is nine characters long with its closing bracket at index 8, so the script
        // starts at index 9.
        const wxString script = fields.Mid(size_t(fields.Find('>')) + 1);
        TEngineQuery scriptQuery;
        if (!scriptQuery.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"SKRYPT\" ID_ELEMENT=\"%ld\">", element) +
                                 "<TRESC><![CDATA[" + EscapeCdataEnd(script) + "]]></TRESC></WZORZEC>"))
            return false;
        fields = scriptQuery.GetText();
        fields.Trim(true);
    }
    // Without fields no dialog is shown and the values stay empty; a cancelled dialog ends the
    // print before the engine is asked for the printout.
    wxString values;
    if (!fields.empty())
    {
        TFWydrukDefPola dialog(parent, -1, wxString());
        if (!dialog.LoadFields(fields))
            return false;
        if (dialog.ShowModal() != wxID_OK)
            return false;
        values = dialog.GetValues();
    }
    return Execute(fieldsPrefix + values, wxString());
}

bool TTemplatePrint::PrintWithFields(const wxXmlNode* definition, const wxString& section)
{
    wxString values;
    // A definition without children asks nothing, so no empty dialog appears.
    if (definition && definition->GetChildren())
    {
        TFWydrukDefPola dialog(parent, -1, wxString());
        dialog.SetFields(definition);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        values = dialog.GetValues();
    }
    return Execute(fieldsPrefix + values, section);
}

bool TTemplatePrint::Execute(const wxString& values, const wxString& section)
{
    // Without an element the command names neither ID_ELEMENT nor SEKCJA, so the section given is
    // dropped.
    if (element < 1)
        command = FormatCommand("<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"%ld\">", templateId);
    else
        command = FormatCommand(
            "<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"%ld\" ID_ELEMENT=\"%ld\" SEKCJA=\"%s\">", templateId,
            element, section);
    // The values are ready markup and are appended after formatting, so a percent sign typed by
    // the user is not read as a format.
    command += "<POLA>" + values + "</POLA></WZORZEC>";
    if (!request.Execute(command))
        return false;
    switch (format)
    {
    case kFormatTabular:
        // The engine writes the report into its folder; the adapter has
        // shown its message naming the file.
        return true;
    case kFormatHtml:
    case kFormatText:
        return ShowHtml();
    case kFormatForm:
        return PrintForm();
    default:
        wxMessageBox(_(L"Wzorca w tym formacie nie można wydrukować w tym miejscu"), _(L"Informacja"),
                     wxOK | wxICON_INFORMATION, parent);
        return false;
    }
}

bool TTemplatePrint::HistoryWritable() const
{
    // Asked before anything is shown, so that no printout is made which the history could not
    // keep.
    if (!history || WritesAllowed)
        return true;
    wxMessageBox(_(L"Zapis do bazy danych nie jest możliwy"), _(L"Błąd"), wxOK | wxICON_ERROR, parent);
    return false;
}

void TTemplatePrint::RecordHistory(const wxString& printout)
{
    if (!history)
        return;
    TEngineQuery record;
    record.ExecuteWrite(
        FormatCommand("<WZORZEC TYP_AKCJI=\"HISTORIA_ZAPIS\" ID_WZORZEC=\"%ld\" ID_ELEMENT=\"%ld\">",
                      templateId, element) +
        "<TEKST><![CDATA[" + EscapeCdataEnd(printout) + "]]></TEKST></WZORZEC>");
}

bool TTemplatePrint::ShowHtml()
{
    // A printout kept in the history goes through the viewer, which tells
    // whether it was printed: only then is it recorded.
    if (history || ReadBoolField(OperatorOptions, "WydrukiDefNoweOkno") || !mainPage)
    {
        if (!HistoryWritable())
            return false;
        const int result = page.valid ? ShowPrintoutForResult(parent, request.GetText(), page)
                                      : ShowPrintoutForResult(parent, request.GetText(), 3, 1);
        // Only wxID_OK counts as printed. Any other result still returns true below, as the
        // printout was shown.
        if (result == wxID_OK)
            RecordHistory(request.GetText());
        return true;
    }
    // Nothing is recorded on this path, as it is reached only with the history flag off.
    mainPage(request.GetText());
    return true;
}

bool TTemplatePrint::PrintForm()
{
    if (!HistoryWritable())
        return false;
    TFUstWydrukForm dialog(parent, -1, wxString());
    if (page.valid)
        dialog.ApplyPageSettings(page);
    // The dialog does not own the node, so request must not run another command while the dialog
    // is open.
    dialog.SetDocument(request.GetAnswer());
    const bool recorded = !saveHead.empty();
    if (recorded)
    {
        // A form answer carries the document, not a text payload. The
        // document goes between the parts as it stands: the write is never
        // a format.
        const wxString printout = !request.GetText().empty() || !request.GetAnswer()
                                      ? request.GetText()
                                      : DocumentText(*request.GetAnswer());
        // The printout is escaped for a CDATA section, which saveHead has to open and saveTail to
        // close.
        dialog.SetSaveCommand(saveHead + EscapeCdataEnd(printout) + saveTail);
    }
    dialog.SetQuestion(question);
    if (previewOnly)
        dialog.SetPreviewOnly();
    if (help.textId != 0)
        dialog.SetHelp(help.textId, help.GetHtml());
    // In preview-only mode nothing counts as printed, whatever the dialog returns.
    const bool printed = dialog.ShowModal() == wxID_OK && !previewOnly;
    // The history keeps the whole answer with its root, unlike DocumentText, which writes only the
    // child elements.
    if (printed && request.GetAnswer())
        RecordHistory(SZK_LOCAL::XmlNodeText(*request.GetAnswer()));
    // With a save command success means saved, so a printed form whose save failed gives false.
    return recorded ? dialog.IsSaved() : printed;
}
} // namespace szk
