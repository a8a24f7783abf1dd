/*
 * Builds a notebook page from a progress strip, a header text box and a virtual list stacked in
 * one column, and hands loading, filtering and column settings straight to the list. Rows come
 * from a load command, from a recordset the caller attaches, or from a private copy of a query's
 * answer. HTML export merges the title and header text into the list's page. Only the constructor
 * with a parent creates the child windows, so methods that use them must not run on a
 * default-constructed page.
 */
#include "shell/TPListWindow.h"
#include "controls/ListModelExports.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "shell/TMainFrame.h"
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS2(TPListWindow, wxPanel, AuiWindow);

wxString TPListWindowHeaderBlock(const wxString& title, const wxString& text)
{
    wxString escaped = text;
    // Done before the tags are added; escaping the finished block would also turn its own <b> and
    // <br> into text.
    escaped.Replace(wxT("<"), wxT("&lt;"));
    escaped.Replace(wxT(">"), wxT("&gt;"));
    wxString block = wxString::Format(wxT("<b><center>%s</center></b><br>%s"), title, escaped);
    // The pair goes before the lone "\n": "a\r\nb" becomes "a<br>b", while the other order would
    // leave a stray "\r" behind.
    block.Replace(wxT("\r\n"), wxT("<br>"));
    block.Replace(wxT("\n"), wxT("<br>"));
    return block;
}

TPListWindow::TPListWindow() = default;

TPListWindow::TPListWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    headerBox = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    headerBox->SetMinSize(wxSize(headerBox->GetMinSize().x, 40));
    list = new wxXmlVirtListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES);
    progress = new TProgressStrip(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(progress, 0, wxEXPAND);
    column->Add(headerBox, 0, wxEXPAND);
    column->Add(list, 1, wxEXPAND);
    SetSizer(column);
    column->Fit(this);
}

TPListWindow::~TPListWindow() = default;

void TPListWindow::SetHeader(const wxString& value, const wxString& text)
{
    title = value;
    headerBox->SetValue(text);
}

void TPListWindow::HideHeader()
{
    headerBox->Hide();
    Layout();
}

bool TPListWindow::Load(const wxString& command, bool showErrors, bool async)
{
    return list->Load(command, showErrors, async);
}

TProgressStrip::Outcome TPListWindow::LoadShowingProgress(const wxString& command)
{
    const TProgressStrip::Outcome outcome =
        progress->Run([this, &command] { return list->Load(command, false, true); });
    // The rows painted now, not at the toolkit's next frame.
    if (outcome == TProgressStrip::Outcome::Done && list->IsShownOnScreen())
        list->Update();
    return outcome;
}

void TPListWindow::AttachTable(TEngineRecordset* recordset)
{
    list->AttachTable(recordset);
}

void TPListWindow::AttachAnswer(const TEngineQuery& query)
{
    // A second call replaces (and frees) the earlier copy.
    auto answer = query.GetAnswer() ? std::make_unique<wxXmlNode>(*query.GetAnswer()) : nullptr;
    auto recordset = std::make_unique<TEngineRecordset>();
    recordset->Attach(answer.get(), query.GetAnswerKind() == 2 ? query.GetText() : wxString());
    // The list moves to the new recordset before the assignments below free the one it showed
    // until now.
    list->AttachTable(recordset.get());
    // The old recordset goes first, then the old answer it was attached to.
    keptRecordset = std::move(recordset);
    keptAnswer = std::move(answer);
}

void TPListWindow::SetListFilter(const wxString& filter)
{
    list->SetRowFilter(filter);
}

void TPListWindow::SetColumns(const wxString& text)
{
    list->SetColumns(text);
}

void TPListWindow::SetColumnWidths(const wxString& text)
{
    list->SetColumnWidths(text);
}

void TPListWindow::SetColumnAliases(const wxString& text)
{
    list->SetColumnAliases(text);
}

void TPListWindow::SetCellFormatter(wxXmlListCtrl::CellFormatter formatter)
{
    list->SetCellFormatter(std::move(formatter));
}

wxString TPListWindow::GetText()
{
    return ListModelCsv(list->GetModel());
}

bool TPListWindow::SetHtml(const wxString& html)
{
    if (!ownerFrame)
        return false;
    // The page has no HTML view of its own, so the text goes to the first tab, which must be
    // selected before GetCurrentPage can return it.
    ownerFrame->SelectFirstPage();
    AuiWindow* first = ownerFrame->GetCurrentPage();
    // Never back to this page when the first tab did not become current.
    if (!first || first == this)
        return false;
    return first->SetHtml(html);
}

wxString TPListWindow::GetHtml()
{
    wxString page = ListModelHtmlPage(list->GetModel());
    // The header is read from the box at export time, so text typed there is included; a page
    // without the marker stays unchanged.
    page.Replace(wxT("<!--NAGLOWEK-->"), TPListWindowHeaderBlock(title, headerBox->GetValue()));
    return page;
}

void TPListWindow::SelectWord()
{
    wxMessageBox(_(L"Nie zaimplementowane"), wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
}

void TPListWindow::SelectLine()
{
    SelectWord();
}
} // namespace szk
