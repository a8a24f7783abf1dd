/*
 * Finds, loads and saves one help text through a single engine query. LoadByElement turns an
 * element and kind into a text id and passes on to LoadById, whose answer stays in the query.
 * GetText, GetHtml and the edit form of the save command read that answer, so nothing else may run
 * on the query between loading and using it. A text id of zero means there is no text.
 */
#include "forms/templateprint/THelpText.h"
#include "controls/TRichEditField.h"
#include "core/CommandText.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"
#include <wx/msgdlg.h>

namespace szk
{
bool THelpText::LoadByElement()
{
    if (element == 0)
    {
        wxMessageBox(_(L"Pomoc: id_element nie określone"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    long found = 0;
    if (!query.GetId(FormatCommand("<TEKST TYP_AKCJI=\"ID\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", element, kind),
                     found))
    {
        textId = 0;
        return false;
    }
    textId = found;
    // Having no text yet is a normal state: success with id zero lets a later Save create one.
    if (textId == 0)
        return true;
    return LoadById();
}

bool THelpText::LoadById()
{
    if (textId == 0)
    {
        wxMessageBox(_(L"Pomoc: id_tekst nie określone"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    if (!query.Execute(FormatCommand("<TEKST TYP_AKCJI=\"DANE\" ID_TEKST=\"%ld\"/>", textId)))
    {
        textId = 0;
        return false;
    }
    return true;
}

wxString THelpText::GetText() const
{
    // With id zero the query may hold no text record, so its field is not read.
    return textId != 0 ? query.GetField("TEKST") : wxString();
}

wxString THelpText::GetHtml() const
{
    const wxString text = GetText();
    return text.empty() ? wxString() : FormattedTextToHtml(text);
}

wxString THelpText::BuildSaveCommand(const wxString& content)
{
    // An end marker of CDATA inside the content would close the section early, hence the escaping.
    const XmlFragment body{"<TEKST><![CDATA[" + EscapeCdataEnd(content) + "]]></TEKST>"};
    command = "<TEKST TYP_AKCJI=\"ZAPIS\">";
    // Id zero creates a text; otherwise the change number comes from the loaded record, so
    // LoadById must have run first.
    if (textId == 0)
        command +=
            FormatCommand("<TEKST_NOWY TYP=\"%d\" ID_ELEMENT=\"%ld\" >%s</TEKST_NOWY>", kind, element, body);
    else
        command +=
            FormatCommand("<TEKST_EDYTUJ ID_TEKST=\"%ld\" ZMIANA_NR=\"%s\" TYP=\"%d\" ID_ELEMENT=\"%ld\" "
                          "STATUS=\"%d\">%s</TEKST_EDYTUJ>",
                          textId, query.GetField("ZMIANA_NR"), kind, element, 1, body);
    command += "</TEKST>";
    return command;
}

bool THelpText::Save(const wxString& content)
{
    return query.ExecuteWrite(BuildSaveCommand(content));
}
} // namespace szk
