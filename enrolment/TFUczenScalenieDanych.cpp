/*
 * Merges duplicate personal data: a search lists the matching client records, the operator marks
 * one row, and a write command names that row's person together with the same filter. Load comes
 * first, since it reads the person's details, picks one of the two searches and fills the list.
 * The chosen mode and the stored details then drive BuildFilter both for the search and for the
 * merge, so they must not change in between. Loading ends with a message and false when there is
 * nothing to merge. Activating a row only previews the person.
 */
#include "enrolment/TFUczenScalenieDanych.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "enrolment/DialogResults.h"
#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// One width list serves both column sets; PESEL:80 has a column only in the name search.
const wxString Widths = "NAZWISKO:130,IMIE:130,PESEL:80,A_ULICA:130,A_MIEJSCOWOSC:130,SCIEZKA:300";
// PESEL is left out because the filter already fixes it to one number for this search.
const wxString PeselColumns =
    "NAZWISKO,IMIE,DATA_URODZENIA,STATUS_SL,A_KOD,A_ULICA,A_MIEJSCOWOSC,ID_OSOBA,SCIEZKA";
const wxString NameColumns =
    "NAZWISKO,IMIE,PESEL,DATA_URODZENIA,OBYWATELSTWO,STATUS_SL,A_KOD,A_ULICA,A_MIEJSCOWOSC,ID_OSOBA,SCIEZKA";
const wxString Hint = L"Zaznacz linię, w której znajdują się najbardziej aktualne dane osobowe";

// Returns false so that a caller can show the message and fail in a single return statement.
bool Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_WARNING, parent);
    return false;
}
} // namespace SZK_LOCAL
} // namespace

TFUczenScalenieDanych::TFUczenScalenieDanych(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), query(std::make_unique<TEngineQuery>()),
      result(std::make_unique<TEngineRecordset>())
{
    // This handler does not skip the event, so wxDialog's own OK handling does not close the
    // window when the selection is refused or the merge fails. Cancel is left to the default
    // handling.
    Bind(wxEVT_BUTTON, &TFUczenScalenieDanych::OnOk, this, wxID_OK);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &TFUczenScalenieDanych::OnItemActivated, this,
         TFUczenScalenieDanych::ID_LIST);
    SetTitle(_("Scalenie danych osobowych"));
    auto* box = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    auto* hint = new wxStaticText(box, wxID_ANY, wxGetTranslation(SZK_LOCAL::Hint));
    list = new wxXmlListCtrl(this, ID_LIST, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    list->Bind(wxEVT_KEY_DOWN, &TFUczenScalenieDanych::OnListKeyDown, this);
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    auto* note = new wxStaticBoxSizer(box, wxVERTICAL);
    note->Add(hint, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(note, 0, wxALL | wxEXPAND, 5);
    top->Add(list, 1, wxLEFT | wxRIGHT | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(top);
    SetSize(wxSize(800, 480));
    Centre();
}

// Defined here because the header only forward-declares the engine types, and unique_ptr needs
// them complete to delete them.
TFUczenScalenieDanych::~TFUczenScalenieDanych() = default;

bool TFUczenScalenieDanych::Load(long clientId)
{
    if (!query->Execute(FormatCommand("<PELNE_DANE TYP_AKCJI=\"DANE_WIDOK\" ID_KLIENT=\"%ld\" />", clientId)))
        return false;
    // Kept in members because OnOk builds the filter from them again, long after this query was
    // answered.
    pesel = query->GetField("PESEL");
    surname = query->GetField("NAZWISKO");
    name = query->GetField("IMIE");
    born = query->GetField("DATA_URODZENIA");
    const wxString citizenship = StrToUpper(query->GetField("OBYWATELSTWO"));
    // An empty citizenship counts as Polish. A Polish person without a PESEL is refused in
    // FindByPesel; there is no fallback to the name search.
    const bool found =
        citizenship == "POLSKIE" || citizenship.empty() ? FindByPesel() : FindByNameAndBirthDate();
    if (!found)
        return false;
    // Catches exactly one row. An empty answer passes on to the loop below, leaves differs false
    // and is refused there.
    if (result->GetRowCount() == 1)
        return SZK_LOCAL::Refuse(this,
                                 _(L"Osoba posiada tylko jedno wystąpienie. Scalanie danych jest zbędne"));
    // Several client records may already share one person, so rows are compared by ID_OSOBA, not
    // counted. With 15, 15, 20 the first sets the reference, the second matches and the third sets
    // differs, which ends the loop. Leading rows with an empty id are passed over, as the
    // reference stays empty until a value comes.
    wxString reference;
    bool differs = false;
    for (result->First(); !result->Eof() && !differs; result->Next())
    {
        const wxString person = result->GetField("ID_OSOBA", TFieldNameKind::Original);
        if (reference.empty())
            reference = person;
        else if (person != reference)
            differs = true;
    }
    if (!differs)
        return SZK_LOCAL::Refuse(
            this, mode == 1
                      ? _(L"Tylko jedne dane osobowe według numeru PESEL. Scalanie danych jest zbędne")
                      : _(L"Tylko jedne dane osobowe według nazwiska i daty urodzenia. Scalanie danych jest "
                          L"zbędne"));
    // With ID_KLIENT as the key, GetSelectedId gives the client id that ShowSelectedPerson sends;
    // 0 stands for no marked row.
    list->AttachTableWithKey(result.get(), "ID_KLIENT");
    // PESEL and the dates show whole, whatever width the list set them.
    list->WidenColumnsToCells(FromDIP(300));
    return true;
}

// Depends on mode, which the Find methods set before searching. Mode 1 filters by PESEL alone, any
// other by surname, first name and birth date.
wxString TFUczenScalenieDanych::BuildFilter() const
{
    if (mode == 1)
        return FormatCommand("<FILTR><PESEL WARTOSC=\"%s\"/></FILTR>", pesel);
    return FormatCommand(
        "<FILTR><_NAZWISKO WARTOSC=\"%s\"/><_IMIE WARTOSC=\"%s\"/><DATA_URODZENIA WARTOSC=\"%s\"/>"
        "</FILTR>",
        surname, name, born);
}

// The head must leave its TRANSAKCJA element open, because the closing tag is added here. After a
// failed query the result keeps its former rows.
bool TFUczenScalenieDanych::Search(const wxString& head)
{
    const wxString command = head + BuildFilter() + "<POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>";
    if (!query->Execute(command))
        return false;
    result->AttachQuery(*query);
    return true;
}

// The check comes before the list and mode are touched, so a refusal leaves both as they were.
// Mode has to be set before Search, which calls BuildFilter.
bool TFUczenScalenieDanych::FindByPesel()
{
    if (pesel.empty())
        return SZK_LOCAL::Refuse(this, _("Brak numeru PESEL"));
    list->SetColumns(SZK_LOCAL::PeselColumns);
    list->SetColumnWidths(SZK_LOCAL::Widths);
    mode = 1;
    return Search("<TRANSAKCJA TYP=\"KLIENT_LISTA\" DANE_GRUPY=\"1\">");
}

bool TFUczenScalenieDanych::FindByNameAndBirthDate()
{
    if (born.empty())
        return SZK_LOCAL::Refuse(this, _("Brak daty urodzenia"));
    if (surname.empty())
        return SZK_LOCAL::Refuse(this, _("Brak nazwiska"));
    list->SetColumns(SZK_LOCAL::NameColumns);
    list->SetColumnWidths(SZK_LOCAL::Widths);
    mode = 2;
    return Search("<TRANSAKCJA TYP=\"KLIENT_LISTA\" Z_WIDOKU=\"1\" DANE_GRUPY=\"1\">");
}

bool TFUczenScalenieDanych::CheckSelection()
{
    if (list->GetSelectedId() != 0)
        return true;
    return SZK_LOCAL::Refuse(this, wxGetTranslation(SZK_LOCAL::Hint));
}

// Nothing is sent until a row is marked and the question is answered with Yes.
void TFUczenScalenieDanych::OnOk(wxCommandEvent&)
{
    if (!CheckSelection())
        return;
    if (wxMessageBox(
            _(L"Czy potwierdzasz operację?") + "\n" +
                _(L"Pozostałe wystąpienia danych osobowych zostaną skasowane. Operacji nie można cofnąć."),
            _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // The marked row supplies the identity to keep, while the repeated filter tells the engine
    // which set of records the merge covers.
    const wxString command =
        FormatCommand("<TRANSAKCJA TYP=\"SCAL_DANE\" PESEL=\"%s\" ID_OSOBA=\"%s\" >",
                      list->GetSelectedText("PESEL"), list->GetSelectedText("ID_OSOBA")) +
        BuildFilter() + "<POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>";
    // The dialog closes only after a successful write; otherwise it stays open with its list.
    TEngineQuery merge;
    if (merge.ExecuteWrite(command))
        EndWithCode(*this, wxID_OK);
}

// The page is fetched before the preview is built, so a failed query opens no empty window. The
// close button needs no handler, since wxID_CANCEL ends a modal dialog by default.
void TFUczenScalenieDanych::ShowSelectedPerson()
{
    TEngineQuery page;
    if (!page.Execute(FormatCommand("<KLIENT_HDANE ID_KLIENT=\"%ld\"/>", list->GetSelectedId())))
        return;
    wxDialog preview(this, wxID_ANY, _("Dane osoby"), wxDefaultPosition, wxSize(700, 500),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* html = new wxHtmlWindow(&preview);
    html->SetPage(page.GetText());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(html, 1, wxEXPAND);
    sizer->Add(new wxButton(&preview, wxID_CANCEL, _("Zamknij")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    preview.SetSizer(sizer);
    preview.ShowModal();
}

void TFUczenScalenieDanych::OnItemActivated(wxListEvent&)
{
    if (list->GetSelectedId() != 0)
        ShowSelectedPerson();
    else
        SZK_LOCAL::Refuse(this, _(L"Żadna linia nie została wybrana"));
}

// Return is consumed here and opens the preview. Other keys are skipped so that the list still
// handles arrows and paging.
void TFUczenScalenieDanych::OnListKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN)
        ShowSelectedPerson();
    else
        event.Skip();
}
} // namespace szk
