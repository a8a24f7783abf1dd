/*
 * Shows HTML pages and turns a clicked link into a kind, a value and a numeric id for the host to
 * read. Pages shown through SetPage are remembered as text, which KeepPage can set aside and
 * RestorePage shows again.
 */
#include "controls/wxHtmlWin.h"

#include "controls/HtmlStrikeTag.h"
#include "core/TextHelpers.h"

#include <wx/dialog.h>

namespace szk
{
wxHtmlWin::wxHtmlWin(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     const wxString& name)
    : wxHtmlWindow(parent, id, pos, size, style, name)
{
    LinkHtmlStrikeTag();
}

bool wxHtmlWin::SetPage(const wxString& text)
{
    currentPage = text;
    return wxHtmlWindow::SetPage(text);
}

void wxHtmlWin::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    const wxString target = link.GetHref();
    // For "rec?id=42" the kind is "REC" and the value "42"; without '?' the whole target becomes
    // the kind.
    linkKind = target.BeforeFirst('?').Upper();
    const size_t equals = target.find('=');
    linkValue = equals == wxString::npos ? wxString() : target.substr(equals + 1);
    selectedId = StrToLong(linkValue);
    // Without a host the click only records the link.
    if (!hostDialog)
        return;
    // EndModal is valid only while the dialog runs modally; otherwise just the return code is set.
    if (hostDialog->IsModal())
        hostDialog->EndModal(wxID_OK);
    else
        hostDialog->SetReturnCode(wxID_OK);
}

void wxHtmlWin::ForgetChoice()
{
    linkKind.clear();
    linkValue.clear();
    selectedId = 0;
}

bool wxHtmlWin::ClearPage()
{
    currentPage.clear();
    // The base call leaves currentPage empty, so the blank page is not remembered.
    return wxHtmlWindow::SetPage(
        "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\">     <html>     "
        "<body bgcolor=\"#FDF8D5\">     </body>     </html>");
}

void wxHtmlWin::KeepPage()
{
    if (keptPage.empty())
        keptPage = currentPage;
    else
        keptPage.clear();
}

bool wxHtmlWin::RestorePage()
{
    if (keptPage.empty())
        return true;
    return SetPage(keptPage);
}
} // namespace szk
