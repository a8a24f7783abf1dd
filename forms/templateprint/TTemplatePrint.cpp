#include "forms/templateprint/TTemplatePrint.h"
#include "core/CommandText.h"
#include "core/PrintoutViewerHook.h"
#include "core/TOptions.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"
#include "forms/templateprint/TFUstWydrukForm.h"
#include "forms/templateprint/TFWydrukDefPola.h"
#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

namespace szk
{
TTemplatePrint::TTemplatePrint(long templateId, wxWindow* parent, MainPage mainPage)
    : templateId(templateId), parent(parent), mainPage(std::move(mainPage))
{
    TEngineQuery answer;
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
    if (format == 0)
        format = kFormatHtml;
    fields = answer.GetField("POLA");
    page.ReadFromAnswer(answer);
}

bool TTemplatePrint::Print()
{
    help.element = templateId;
    if (!help.LoadByElement())
        return false;
    if (!fields.empty() && fields.StartsWith("<#SKRYPT>"))
    {
        const wxString script = fields.Mid(size_t(fields.Find('>')) + 1);
        TEngineQuery scriptQuery;
        if (!scriptQuery.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"SKRYPT\" ID_ELEMENT=\"%ld\">", element) +
                                 "<TRESC><![CDATA[" + EscapeCdataEnd(script) + "]]></TRESC></WZORZEC>"))
            return false;
        fields = scriptQuery.GetText();
        fields.Trim(true);
    }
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
    if (format == kFormatTabular)
    {
        // Tabular templates are laid out by their own editor's preview.
        wxMessageBox(_(L"Wzorca tabelarycznego nie można wydrukować w tym miejscu"), _(L"Informacja"),
                     wxOK | wxICON_INFORMATION, parent);
        return false;
    }
    if (element < 1)
        command = FormatCommand("<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"%ld\">", templateId);
    else
        command = FormatCommand(
            "<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"%ld\" ID_ELEMENT=\"%ld\" SEKCJA=\"%s\">", templateId,
            element, section);
    command += "<POLA>" + values + "</POLA></WZORZEC>";
    if (!request.Execute(command))
        return false;
    switch (format)
    {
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

bool TTemplatePrint::ShowHtml()
{
    if (ReadBoolField(OperatorOptions, "WydrukiDefNoweOkno") || !mainPage)
    {
        if (page.valid)
            ShowPrintout(parent, request.GetText(), page);
        else
            ShowPrintout(parent, request.GetText(), 3, 1);
        return true;
    }
    mainPage(request.GetText());
    return true;
}

bool TTemplatePrint::PrintForm()
{
    TFUstWydrukForm dialog(parent, -1, wxString());
    if (page.valid)
        dialog.ApplyPageSettings(page);
    dialog.SetDocument(request.GetAnswer());
    if (!saveCommand.empty())
        dialog.SetSaveCommand(wxString::Format(saveCommand, EscapeCdataEnd(request.GetText())));
    dialog.SetQuestion(question);
    if (help.textId != 0)
        dialog.SetHelp(help.textId, help.GetHtml());
    dialog.ShowModal();
    return saveCommand.empty() ? dialog.GetReturnCode() == wxID_OK : dialog.IsSaved();
}
} // namespace szk
