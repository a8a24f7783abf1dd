/*
 * Passes print documents to handlers registered from elsewhere and tells such documents from other
 * text. Each hook is a function-local static, so it is built on first use and can be registered at
 * start-up whatever the order of initialisation. ShowPrintDocument and RunPrintJob test their hook
 * before calling it and report failure when it is unset.
 */
#include "core/PrintDocumentHook.h"
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace szk
{
PrintDocumentHandler& PrintDocumentHook()
{
    static PrintDocumentHandler handler("PrintDocumentHandler");
    return handler;
}

bool IsPrintDocument(const wxString& text)
{
    // A cheap look at the first 512 characters turns away plain text and HTML before the whole
    // text is parsed.
    const wxString head = text.Left(512).Strip(wxString::leading).Lower();
    if (!head.StartsWith("<") || head.StartsWith("<html") || head.StartsWith("<!doctype"))
        return false;
    wxXmlDocument document;
    wxStringInputStream input(text);
    // Text that is not well-formed XML is an ordinary "no" here, so the parser's errors are kept
    // from the user.
    wxLogNull quiet;
    if (!document.Load(input) || !document.GetRoot())
        return false;
    // Direct children of the root alone are looked at; a STRONA deeper down does not count. DIV is
    // matched in either case, the other names exactly.
    for (const wxXmlNode* child = document.GetRoot()->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString name = child->GetName();
        if (name == "STRONA" || name == "RAPORT" || name == "KONIEC_STRONY" || name.Upper() == "DIV")
            return true;
    }
    return false;
}

bool ShowPrintDocument(wxWindow* parent, const wxString& document, PrintDocumentAction action)
{
    if (!PrintDocumentHook().IsSet())
        return false;
    return PrintDocumentHook()(parent, document, action);
}
} // namespace szk

namespace szk
{
PrintJobHandler& PrintJobHook()
{
    static PrintJobHandler handler("PrintJobHandler");
    return handler;
}

PrintOutcome RunPrintJob(wxWindow* parent, const wxXmlNode& document, PrintDocumentAction action,
                         const PrintJobOptions& options)
{
    if (!PrintJobHook().IsSet())
        return PrintOutcome::Failed;
    return PrintJobHook()(parent, document, action, options);
}
} // namespace szk
