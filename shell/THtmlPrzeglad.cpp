/*
 * Shows one record's HTML page and reacts to the certificate links in it. A click goes through
 * CertificateLinkId, which yields an operation id or 0, and a non-zero id is passed to
 * PrintFinancialCertificate. That method asks the engine for the certificate and shows it as a
 * print document or, failing that, in the printout viewer.
 */
#include "shell/THtmlPrzeglad.h"
#include "core/CommandText.h"
#include "core/PrintDocumentHook.h"
#include "core/TEngineQuery.h"
#include "shell/TFPrint.h"
#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/sizer.h>

namespace szk
{
THtmlPrzeglad::THtmlPrzeglad(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    view =
        new wxHtmlWindow(this, 1, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, wxT("htmlWindow"));
    closeButton = new wxButton(this, wxID_OK, _(L"Zamknij"));
    editButton = new wxButton(this, 1, _(L"Przejdź do edycji"));
    SetTitle(_(L"Przegląd"));
    SetSize(640, 489);

    auto* grid = new wxFlexGridSizer(1, 0, 0);
    // The page takes the extra space when the dialog grows; the button row keeps its height.
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    grid->Add(view, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(closeButton, 0, wxALL, 5);
    buttons->Add(editButton, 0, wxALL, 5);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(grid);
    Layout();
    Centre();

    editButton->Bind(wxEVT_BUTTON, &THtmlPrzeglad::OnEdit, this);
    view->Bind(wxEVT_HTML_LINK_CLICKED, &THtmlPrzeglad::OnLinkClicked, this);
}

void THtmlPrzeglad::SetHtml(const wxString& text)
{
    view->SetPage(text);
}

void THtmlPrzeglad::HideEditButton()
{
    editButton->Hide();
}

void THtmlPrzeglad::OnEdit(wxCommandEvent&)
{
    // Differs from wxID_OK, the result of the close button, so the caller can tell the two apart.
    EndModal(1);
}

// The name is compared without regard to case and the key before the equals sign is not checked:
// "wydruk?id=15" gives 15. The rest after the first equals sign must be a whole decimal number, so
// "WYDRUK?ID=15&X=2" gives 0, as does a link without a value.
long THtmlPrzeglad::CertificateLinkId(const wxString& target)
{
    const wxString name = target.BeforeFirst(wxT('?')).Upper();
    const int equals = target.Find(wxT('='));
    const wxString value = equals == wxNOT_FOUND ? wxString() : target.Mid(equals + 1);
    long id = 0;
    if (name != wxT("WYDRUK") || value.empty() || !value.ToLong(&id, 10))
        return 0;
    return id;
}

void THtmlPrzeglad::OnLinkClicked(wxHtmlLinkEvent& event)
{
    // The view never follows a link.
    const long id = CertificateLinkId(event.GetLinkInfo().GetHref());
    if (id != 0)
        PrintFinancialCertificate(id);
}

void THtmlPrzeglad::PrintFinancialCertificate(long id)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand(wxT("<ZASWIADCZENIE TYP=\"FINANSOWE\" ID_OPERACJA=\"%ld\"/>"), id),
                       true))
        return;
    // When the answer is no print document, or showing it as one does not succeed, the same text
    // goes to the HTML viewer below.
    if (IsPrintDocument(query.GetText()) && ShowPrintDocument(this, query.GetText()))
        return;
    TFPrint viewer(this, wxID_ANY, wxString());
    viewer.SetPagePreset(2, 1);
    viewer.SetHtml(query.GetText());
    viewer.ShowModal();
}
} // namespace szk
