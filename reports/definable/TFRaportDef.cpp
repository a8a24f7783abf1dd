#include "reports/definable/TFRaportDef.h"

#include "controls/WindowFit.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "reports/definable/ReportColumnTables.h"
#include "reports/definable/TPRapFiltr.h"
#include "reports/definable/TPRapKolumny.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <iterator>
#include <vector>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The filter's page, scrolling its content.
wxScrolledWindow* NewScrolledPage(wxWindow* parent, const wxSize& size = wxDefaultSize)
{
    auto* page = new wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size);
    page->SetScrollRate(0, TPRapKolumny::kScrollStep);
    return page;
}

// Each panel as tall as its fields, one below the other.
void FillPage(wxWindow* page, const std::vector<wxWindow*>& contents)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* w : contents)
        sizer->Add(w, 0, wxEXPAND | wxALL, 2);
    page->SetSizer(sizer);
}

// The column panels of a column page: on the page itself until it is first
// chosen, then on the scrolled window it holds.
std::vector<TPRapKolumny*> ColumnPanels(wxWindow* page, wxScrolledWindow** scrolled)
{
    *scrolled = nullptr;
    std::vector<TPRapKolumny*> panels;
    for (wxWindow* child : page->GetChildren())
    {
        if (auto* columns = dynamic_cast<TPRapKolumny*>(child))
            panels.push_back(columns);
        else if (auto* inner = dynamic_cast<wxScrolledWindow*>(child))
            *scrolled = inner;
    }
    if (*scrolled)
        for (wxWindow* child : (*scrolled)->GetChildren())
            if (auto* columns = dynamic_cast<TPRapKolumny*>(child))
                panels.push_back(columns);
    return panels;
}

// The least width at which the notebook shows all its tabs side by side
// (else the toolkit scrolls them and hides the last ones).
int TabsWidth(wxNotebook* notebook)
{
    auto* book = GTK_NOTEBOOK(notebook->GetHandle());
    const gboolean scrolls = gtk_notebook_get_scrollable(book);
    gtk_notebook_set_scrollable(book, FALSE);
    gint least = 0, natural = 0;
    gtk_widget_get_preferred_width(GTK_WIDGET(book), &least, &natural);
    gtk_notebook_set_scrollable(book, scrolls);
    return least;
}
} // namespace SZK_LOCAL
} // namespace

TFRaportDef::TFRaportDef(wxWindow* parent, wxWindowID id)
    : wxDialog(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    notebook = new wxNotebook(this, wxID_ANY);

    wxScrolledWindow* filterPage = SZK_LOCAL::NewScrolledPage(notebook);
    notebook->AddPage(filterPage, _("Filtr"));

    // A column page is a plain panel until it is first chosen: its scrolled
    // window (and scroll bars) is made with its boxes.
    auto* basic = new wxPanel(notebook);
    client = new TPRapKolumny(basic, ClientColumnPage());
    person = new TPRapKolumny(basic, PersonColumnPage());
    notebook->AddPage(basic, _("Dane podstawowe"));

    auto* additionalPage = new wxPanel(notebook);
    additional = new TPRapKolumny(additionalPage, AdditionalDataColumnPage());
    notebook->AddPage(additionalPage, _("Dane dodatkowe"));

    auto* groupPanel = new wxPanel(notebook);
    groupPage = new TPRapKolumny(groupPanel, GroupColumnPage());
    notebook->AddPage(groupPanel, _("Dane grupy"));

    auto* financePanel = new wxPanel(notebook);
    finance = new TPRapKolumny(financePanel, FinanceColumnPage());
    notebook->AddPage(financePanel, _("Dane finansowe"));

    auto* marketingPanel = new wxPanel(notebook);
    marketing = new TPRapKolumny(marketingPanel, MarketingColumnPage());
    notebook->AddPage(marketingPanel, _("Informacje marketingowe"));

    auto* trainingPanel = new wxPanel(notebook);
    training = new TPRapKolumny(trainingPanel, TrainingColumnPage());
    notebook->AddPage(trainingPanel, _(L"Zajęcia praktyczne"));

    ApplyRights();
    // Measured while the pages are empty: the tabs alone, not the filter's
    // controls too.
    const int tabsWidth = SZK_LOCAL::TabsWidth(notebook);
    filter = new TPRapFiltr(filterPage);
    SZK_LOCAL::FillPage(filterPage, {filter});
    filterPage->FitInside();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* main = new wxFlexGridSizer(1, 0, 0);
    main->AddGrowableCol(0, 1);
    main->AddGrowableRow(0, 1);
    main->Add(notebook, 1, wxEXPAND);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(main);
    SetSize(FromDIP(wxSize(900, 650)));
    SetTitle(_("Raport definiowany"));
    // Every page's tab in view: wider for the tabs when they need more.
    const int frame = GetSize().x - GetClientSize().x;
    const int tabs = std::min(tabsWidth + frame, WindowDisplayArea(this).width);
    if (tabs > GetSize().x)
        SetSize(wxSize(tabs, GetSize().y));
    Centre(wxBOTH);
    // A column page's boxes are made as the page is first chosen: the
    // dialog opens with the filter page alone built.
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING,
                   [this](wxBookCtrlEvent& event)
                   {
                       event.Skip();
                       MakePageBoxes(event.GetSelection());
                   });
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this](wxBookCtrlEvent& event)
                   {
                       event.Skip();
                       MakePageBoxes(event.GetSelection());
                   });
}

void TFRaportDef::MeasurePages()
{
    gint least = 0, natural = 0;
    gtk_widget_get_preferred_width(GTK_WIDGET(notebook->GetHandle()), &least, &natural);
}

void TFRaportDef::MakePageBoxes(int index)
{
    if (index < 0 || size_t(index) >= notebook->GetPageCount())
        return;
    wxWindow* page = notebook->GetPage(size_t(index));
    if (page == filter->GetParent())
        return;
    wxScrolledWindow* scrolled = nullptr;
    const std::vector<TPRapKolumny*> panels = SZK_LOCAL::ColumnPanels(page, &scrolled);
    if (!scrolled)
    {
        // At the page's size: its scroll bars never laid out in less room.
        scrolled = SZK_LOCAL::NewScrolledPage(page, page->GetClientSize());
        for (TPRapKolumny* columns : panels)
            columns->Reparent(scrolled);
        SZK_LOCAL::FillPage(scrolled, std::vector<wxWindow*>(panels.begin(), panels.end()));
        auto* whole = new wxBoxSizer(wxVERTICAL);
        whole->Add(scrolled, 1, wxEXPAND);
        page->SetSizer(whole);
        page->Layout();
    }
    bool made = false;
    for (TPRapKolumny* columns : panels)
        made = columns->MakeBoxes() || made;
    scrolled->FitInside();
    // Grown when the page needs more room than the dialog has.
    if (made && IsShown())
        FitWindowToContent(this);
}

void TFRaportDef::ApplyRights()
{
    if (!RightsControl)
        return;
    // The pages whose columns the engine refuses without their rights.
    auto remove = [this](TPRapKolumny*& page)
    {
        for (size_t i = 0; page && i < notebook->GetPageCount(); ++i)
        {
            if (page->GetParent() == notebook->GetPage(i))
            {
                notebook->DeletePage(i);
                page = nullptr;
            }
        }
    };
    if (!SessionHoldsRight(RightDefinableReportMarketing))
        remove(marketing);
    if (!std::any_of(std::begin(RightsSettlementRead), std::end(RightsSettlementRead),
                     [](long right) { return SessionHoldsRight(right); }))
        remove(finance);
    if (!std::any_of(std::begin(RightsPracticalTrainingRead), std::end(RightsPracticalTrainingRead),
                     [](long right) { return SessionHoldsRight(right); }))
        remove(training);
}

wxString TFRaportDef::BuildReportCommand() const
{
    const wxDateTime date = filter->GetCurrencyDate();
    wxString command = date.IsValid()
                           ? FormatCommand("<RAPORT TYP=\"DEFINIOWANY\" FORMAT=\"XMLSTR\" DATA_AKT=\"%s\">",
                                           FormatDate(date))
                           : wxString("<RAPORT TYP=\"DEFINIOWANY\" FORMAT=\"XMLSTR\" >");
    for (const TPRapKolumny* page : {person, client, additional, groupPage, finance, marketing, training})
    {
        if (page)
            command += page->GetDefinitionXml();
    }
    return command + filter->GetFilterXml() + "</RAPORT>";
}

wxString TFRaportDef::GetFilterDescription() const
{
    return filter->GetFilterDescription();
}
} // namespace szk
