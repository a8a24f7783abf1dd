/*
 * Collects the settings of a status-change control, checks them and writes them as one command
 * text. The notebook's page, the entry in kPages, the index in lists and the command's TYP are the
 * same number from 0 to 2, so their orders must change together. FillLists supplies the statuses
 * to tick; Validate then checks the days, the ticks of the visible page and the period, and
 * BuildInsertCommand reads that same page. Ticks on the other two pages are neither checked nor
 * sent.
 */
#include "web/TWWW_KontrolaZmianyStatusu.h"

#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/SharedQueries.h"
#include "lists/TPWyborDat.h"
#include "web/TPCheckListaWebStatus.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// One page's caption, the status group given to its list, and the refusal shown when that page has
// nothing ticked.
struct StatusPage
{
    const wchar_t* caption;
    const char* group;
    const wchar_t* nothingTicked;
};
// In the notebook's order, which is the request's TYP.
const StatusPage kPages[] = {
    {L"Zapisy internetowe", "ZAPIS_STAT", L"Brak zaznaczonych statusów zapisów internetowych do sprawdzenia"},
    {L"Odchodzący słuchacze", "ODCH_STAT",
     L"Brak zaznaczonych statusów odchodzących słuchaczy do sprawdzenia"},
    {L"Kontakty", "KONTAKT_STAT", L"Brak zaznaczonych statusów kontaktów do sprawdzenia"},
};
} // namespace SZK_LOCAL
} // namespace

TWWW_KontrolaZmianyStatusu::TWWW_KontrolaZmianyStatusu(wxWindow* parent)
    : IDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    SetTitle(_(L"Kontrola zmiany statusu"));
    pages = new wxNotebook(this, wxID_ANY);
    for (int i = 0; i < 3; ++i)
    {
        auto* panel = new wxPanel(pages, wxID_ANY);
        // The pages behind the first make their lists when first turned to.
        lists[i] = i == 0 ? new TPCheckListaWebStatus(panel, SZK_LOCAL::kPages[i].group)
                          : new TPCheckListaWebStatus(panel, SZK_LOCAL::kPages[i].group,
                                                      TPCheckLista::ViewMadeLater{});
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(lists[i], 1, wxEXPAND);
        panel->SetSizer(sizer);
        pages->AddPage(panel, wxGetTranslation(SZK_LOCAL::kPages[i].caption));
    }
    dates = new TPWyborDat(this);
    dates->SetDateFrom(wxDateTime::Now() - wxDateSpan::Month());
    period = new wxMaskedTextCtrl(this, wxID_ANY, "hh:nn");
    // The mask takes hours and minutes, so the starting value is one hour.
    period->SetValue("01:00");

    auto* grid = new wxFlexGridSizer(4, 1, 0, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    grid->Add(pages, 1, wxEXPAND);
    grid->Add(dates, 0, wxEXPAND);
    auto* periodRow = new wxBoxSizer(wxHORIZONTAL);
    periodRow->Add(new wxStaticText(this, wxID_ANY,
                                    _(L"Okres czasu wstecz dla szukania połączenia telefonicznego [gg:mm]")),
                   0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    periodRow->Add(period, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(periodRow, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, SaveIdExecuteBackground, _(L"OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    grid->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(grid);
    SetSize(wxSize(550, 500));
    pages->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                [this](wxBookCtrlEvent& event)
                {
                    // Skip lets the notebook's own handling of the page change go on.
                    event.Skip();
                    const int page = pages->GetSelection();
                    // A page whose list already exists is passed over, so its view is made once.
                    // The panel is laid out afterwards, because the new view gets its size from
                    // the sizer.
                    if (event.GetEventObject() != pages || page < 0 || page >= 3 || lists[page]->GetList())
                        return;
                    lists[page]->MakeView();
                    lists[page]->GetParent()->Layout();
                });
    Centre(wxBOTH);
    // The accept key (5100) runs the request as the OK button does, never
    // as a write of its own.
    Bind(wxEVT_BUTTON, &TWWW_KontrolaZmianyStatusu::OnSaveExecuteBackground, this, wxID_OK);
}

// wxDialog::EndModal may be called only during a modal showing, so otherwise the code is just
// stored for GetReturnCode.
void TWWW_KontrolaZmianyStatusu::EndModal(int code)
{
    if (IsModal())
        IDialog::EndModal(code);
    else
        SetReturnCode(code);
}

// A failure at the leavers page, for example, leaves the contacts list unfilled.
bool TWWW_KontrolaZmianyStatusu::FillLists()
{
    for (int page : {EnrolmentsPage, LeaversPage, ContactsPage})
    {
        if (!lists[page]->Fill(1))
            return false;
    }
    return true;
}

// The first failing check ends the validation, so the operator gets one refusal at a time.
bool TWWW_KontrolaZmianyStatusu::Validate()
{
    const auto refuse = [this](const wxString& text)
    {
        wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    if (!dates->ValidateDateRange())
        return false;
    const int page = pages->GetSelection();
    if (page >= 0 && page < 3 && lists[page]->GetCheckedCount() == 0)
        return refuse(wxGetTranslation(SZK_LOCAL::kPages[page].nothingTicked));
    if (period->GetEnteredText().empty())
        return refuse(_(L"Podaj okres czasu dla analizy połączeń telefonicznych"));
    return true;
}

// With the contacts page open and two statuses ticked, TYP is 2 and the body holds two STATUS
// elements.
void TWWW_KontrolaZmianyStatusu::BuildInsertCommand()
{
    const int page = pages->GetSelection();
    wxString statuses;
    wxArrayString names;
    lists[page]->GetCheckedTexts(names);
    for (const wxString& name : names)
        statuses += FormatCommand("<STATUS WARTOSC=\"%s\"/>", name);
    // The statuses are wrapped in XmlFragment because they are ready-made elements, unlike the
    // plain values beside them. Without branches set, LISTA_MIAST is empty.
    command = FormatCommand("<ZAPIS TYP_AKCJI=\"KONTROLA_ZMIANY_STATUSU\" DATA_OD=\"%s\" DATA_DO=\"%s\" "
                            "CZAS_WSTECZ=\"%s\" TYP=\"%d\" LISTA_MIAST=\"%s\" >\n%s</ZAPIS>",
                            dates->GetDateFrom(), dates->GetDateTo(), period->GetEnteredText(), page,
                            branches ? branches->GetNames() : wxString(), XmlFragment{statuses});
}
} // namespace szk
