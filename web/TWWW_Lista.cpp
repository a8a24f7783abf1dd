/*
 * Shows the enrolments found on a web site, narrows them by one field, exports them and hands a
 * chosen one to the import hook. SetData comes first: it gives the rows, held here by pointer, and
 * the site number that the later requests repeat. ImportSelected reads the chosen row's details
 * into a member and passes the hook a pointer to them with two callbacks, saved and closed. While
 * importsUnderWay is above zero a second import and an ordinary close are refused, so the details
 * in use are not overwritten.
 */
#include "web/TWWW_Lista.h"

#include "controls/ListExports.h"
#include "controls/ListTextFilter.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "core/WebEnrolmentImportHook.h"
#include "web/WebListExport.h"
#include "web/WebRights.h"

#include "core/ModalSafeProgressDialog.h"
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
struct Criterion
{
    const wchar_t* caption;
    const char* field;
};
// Appended to the combo box in this order, so the chosen position is also the index here: position
// 1 shows Miasto and filters MIASTO.
const Criterion kCriteria[] = {{L"Nazwisko", "NAZWISKO"}, {L"Miasto", "MIASTO"}, {L"Kierunek", "KIERUNEK"}};

void Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

TWWW_Lista::TWWW_Lista(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    // The title passed to the constructor is replaced here, as the size and position are by
    // SetSize and Centre below.
    SetTitle(_(L"Lista zapisów ze strony WWW"));
    auto* importButton = new wxButton(this, ImportButtonId, _(L"Wybierz"));
    exportButton = new wxButton(this, ExportButtonId, _(L"Pobierz do arkusza kalk."));
    // Under rights control only with its right.
    exportButton->Show(OperatorMayUse(RightWebListExport));
    auto* filterLabel = new wxStaticText(this, wxID_ANY, _(L"Filtruj według"));
    criterion = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_READONLY);
    for (const SZK_LOCAL::Criterion& c : SZK_LOCAL::kCriteria)
        criterion->Append(wxGetTranslation(c.caption));
    auto* valueLabel = new wxStaticText(this, wxID_ANY, _(L"Filtr"));
    filterValue = new wxTextCtrl(this, wxID_ANY);
    filterButton = new wxButton(this, FilterButtonId, _(L"Filtruj"));
    list = new wxXmlVirtListCtrl(this, ListId);
    auto* close = new wxButton(this, wxID_CANCEL, _(L"Zamknij"));

    auto* top = new wxFlexGridSizer(4, 1, 0, 0);
    top->AddGrowableCol(0);
    // Row 2 holds the list, which takes the spare height.
    top->AddGrowableRow(2);
    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    actions->Add(importButton, 0, wxALL, 5);
    actions->Add(exportButton, 0, wxLEFT, 350);
    top->Add(actions, 0, wxALL, 5);
    auto* filter = new wxFlexGridSizer(1, 5, 0, 0);
    filter->Add(filterLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filter->Add(criterion, 0, wxALIGN_CENTER_VERTICAL);
    filter->Add(valueLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    filter->Add(filterValue, 0, wxALIGN_CENTER_VERTICAL);
    filter->Add(filterButton, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    top->Add(filter, 0, wxALL, 5);
    top->Add(list, 1, wxEXPAND);
    top->Add(close, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(top);
    SetSize(wxSize(640, 480));
    Centre();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ImportSelected(); }, ImportButtonId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ExportToSpreadsheet(); }, ExportButtonId);
    Bind(wxEVT_BUTTON, &TWWW_Lista::OnFilterButton, this, FilterButtonId);
    Bind(wxEVT_BUTTON, &TWWW_Lista::OnCloseButton, this, wxID_CANCEL);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { ImportSelected(); });
    list->Bind(wxEVT_KEY_DOWN, &TWWW_Lista::OnListKey, this);
    Bind(wxEVT_CLOSE_WINDOW, &TWWW_Lista::OnCloseRequest, this);
}

void TWWW_Lista::SetData(TEngineRecordset* rows, int siteNumber)
{
    table = rows;
    site = siteNumber;
    list->SetColumnWidths("NAZWISKO:150,KIERUNEK:170,DATA:130");
    // The site writes its days in ISO order; the list shows the operator's.
    list->SetCellFormatter([](const wxString& field, const wxString& value)
                           { return field == "DATA" ? FormatDayText(value) : value; });
    // ID becomes the key, so GetSelectedId in ImportSelected yields the enrolment's number that
    // the requests need.
    list->AttachTableWithKey(table, "ID");
}

// EndModal is valid only while the dialog is shown modally; otherwise the code is just stored.
void TWWW_Lista::End(int code)
{
    if (IsModal())
        EndModal(code);
    else
        SetReturnCode(code);
}

// Runs from the button, a double click and Enter. The selection and the counter are tested before
// the two engine requests, and a failed request ends the import before it is counted.
void TWWW_Lista::ImportSelected()
{
    const long webId = list->GetSelectedId();
    if (webId == 0)
        return SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
    // This test must stay ahead of the read into details, since an open import still holds a
    // pointer to that member.
    if (importsUnderWay > 0)
        return SZK_LOCAL::Refuse(this, _(L"Rozpoczęto import innej osoby"));
    // An enrolment already taken in as a learner is not offered again (the
    // engine refuses its second link anyway).
    TEngineQuery taken;
    long learner = 0;
    if (!taken.GetId(FormatCommand("<ZAPIS_WWW_KLIENT ID_ZAPIS=\"%ld\" SRW_ADRES=\"%d\"/>", webId, site),
                     learner))
        return;
    // The query has succeeded by now, so zero means that no learner is linked, not that the answer
    // is missing.
    if (learner != 0)
        return SZK_LOCAL::Refuse(this, _(L"Ten zapis ze strony WWW został już przyjęty jako słuchacz"));
    if (!details.ExecuteSecond(FormatCommand("<DANE  ID=\"%ld\" SRW_ADRES=\"%d\"/>", webId, site), true,
                               true))
        return;
    // The personal data come from the details just read, the course and city from the list's row.
    WebEnrolmentImport import;
    import.webId = webId;
    import.site = site;
    import.details = &details;
    import.surname = details.GetField("NAZWISKO");
    import.firstName = details.GetField("IMIE");
    import.email = details.GetField("E_MAIL");
    import.phone1 = details.GetField("TELEFON1");
    import.phone2 = details.GetField("TELEFON2");
    import.course = list->GetSelectedText("KIERUNEK");
    import.city = list->GetSelectedText("MIASTO");
    // The callbacks may run after this dialog is gone; the weak reference is then null and they do
    // nothing.
    wxWeakRef<TWWW_Lista> self(this);
    import.saved = [self] { if (self) self->End(wxID_OK);
};
import.closed = [self](int code) { if (self) self->OnImportClosed(code);
}; // namespace szk
// Without an import hook the method ends before the message and before the counter changes.
if (!WebEnrolmentImportHook().IsSet())
    return;
wxMessageBox(wxString::Format(_(L"Kandydat zadeklarował wybór kierunku: %s, %s"), import.course,
                              list->GetSelectedText("SEMESTR")),
             _(L"Informacja"), wxOK | wxICON_INFORMATION, this);
// Counted before the call, so that a closing reported from within it finds the import already
// counted. When the hook returns false the count is taken back, or the list would go on refusing
// to close.
++importsUnderWay;
if (!WebEnrolmentImportHook()(GetParent(), import))
    --importsUnderWay;
}

// Takes one import off the count, but not below zero. With one under way and wxID_OK the count
// goes from 1 to 0 and the list ends with OK; another code leaves the list open for a new choice.
void TWWW_Lista::OnImportClosed(int endCode)
{
    if (importsUnderWay > 0)
        --importsUnderWay;
    if (endCode == wxID_OK && importsUnderWay == 0)
        End(wxID_OK);
}

// True, after a message, while an import is under way; the close button and the window's close
// request both ask here first.
bool TWWW_Lista::RefuseWhileImporting()
{
    if (importsUnderWay == 0)
        return false;
    SZK_LOCAL::Refuse(this, _(L"Przed zamknięciem tego okna zakończ import danych ucznia"));
    return true;
}

void TWWW_Lista::OnCloseButton(wxCommandEvent&)
{
    if (!RefuseWhileImporting())
        End(wxID_CANCEL);
}

// A close that cannot be vetoed goes on to End even during an import.
void TWWW_Lista::OnCloseRequest(wxCloseEvent& event)
{
    if (event.CanVeto() && RefuseWhileImporting())
    {
        event.Veto();
        return;
    }
    End(wxID_CANCEL);
}

// Other keys are skipped on, or the list would lose its own arrow and paging keys.
void TWWW_Lista::OnListKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
        ImportSelected();
    else
        event.Skip();
}

// The button's label is the filter's state, so the text compared here must be the one ClearFilter
// sets. When ApplyFilter returns false the label and fields stay as they were, and the next click
// tries again.
void TWWW_Lista::OnFilterButton(wxCommandEvent&)
{
    if (filterButton->GetLabel() == _(L"Filtruj"))
    {
        if (!ApplyFilter())
            return;
        filterButton->SetLabel(_(L"Zakończ filtrowanie"));
        criterion->Disable();
        filterValue->Disable();
        return;
    }
    ClearFilter();
}

// The lambda turns the combo's position into a field name. An empty filter text leaves the shown
// rows unchanged.
bool TWWW_Lista::ApplyFilter()
{
    const wxString filter =
        ChosenTextFilter(this, criterion, filterValue,
                         [](int chosen) { return wxString(SZK_LOCAL::kCriteria[chosen].field); });
    if (filter.empty())
        return false;
    list->SetRowFilter(filter);
    return true;
}

// The criterion and value are enabled again but not emptied, so the last filter can be repeated.
void TWWW_Lista::ClearFilter()
{
    list->SetRowFilter(wxString());
    criterion->Enable();
    filterValue->Enable();
    filterButton->SetLabel(_(L"Filtruj"));
}

// Joins the head, the rows and the table's end into one text and opens it once. The progress range
// is the table's row count, not that of the filtered list, because the whole table is written.
void TWWW_Lista::ExportToSpreadsheet()
{
    if (!table || table->GetRowCount() == 0)
        return SZK_LOCAL::Refuse(this, _(L"Lista osób jest pusta"));
    ModalSafeProgressDialog progress(_(L"Pobieranie danych ze strony WWW, proszę czekać..."),
                                     _(L"Proszę czekać...") + wxString(' ', 46), table->GetRowCount(),
                                     nullptr, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    wxString text = WebListExportHead();
    // Every row of the search, whatever the filter shows; a failed DANE ends
    // the rows, those before it are exported.
    WriteWebListRows(*table, text, site, &progress);
    text += ListExportHtmlTableEnd();
    ListExportOpenInSpreadsheet(ListExportHtmlPage(text));
}
} // namespace szk
