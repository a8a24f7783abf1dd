/*
 * Puts the inner text of an S element between two font cells: a struck, smaller font before it and
 * the parser's current font after it.
 */
#include "controls/HtmlStrikeTag.h"

#include "core/SharedQueries.h"

#include <wx/dc.h>
#include <wx/html/htmlcell.h>

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(wxHTML_ModuleMyTagModule, wxHtmlTagsModule);

bool wxHTML_Handler_FACES_S::HandleTag(const wxHtmlTag& tag)
{
    const int htmlSize = m_WParser->GetFontSize();
    wxFont struck(*m_WParser->CreateCurrentFont());
    struck.SetPointSize(struck.GetPointSize() - 1);
    SetFontStrikethrough(struck);
    // Words are measured with the DC's font, so the DC gets it too.
    m_WParser->GetDC()->SetFont(struck);
    m_WParser->GetContainer()->InsertCell(new wxHtmlFontCell(&struck));

    ParseInner(tag);

    // Nested tags may have changed the parser's size, so the size saved on entry is restored
    // before the closing font is made from it.
    m_WParser->SetFontSize(htmlSize);
    m_WParser->GetContainer()->InsertCell(new wxHtmlFontCell(m_WParser->CreateCurrentFont()));
    return true;
}

void wxHTML_ModuleMyTagModule::FillHandlersTable(wxHtmlWinParser* parser)
{
    parser->AddTagHandler(new wxHTML_Handler_FACES_S);
}

void LinkHtmlStrikeTag() {}
} // namespace szk
