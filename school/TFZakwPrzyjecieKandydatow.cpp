#include "school/TFZakwPrzyjecieKandydatow.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "school/BulkPersonWrites.h"
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(TFZakwPrzyjecieKandydatow, wxDialog)
    EVT_BUTTON(wxID_OK, TFZakwPrzyjecieKandydatow::OnOk)
    EVT_MENU(wxID_OK, TFZakwPrzyjecieKandydatow::OnOk)
    EVT_BUTTON(wxID_CANCEL, TFZakwPrzyjecieKandydatow::OnCancel)
    EVT_BUTTON(TFZakwPrzyjecieKandydatow::ID_CHECK_ALL, TFZakwPrzyjecieKandydatow::CheckAll)
    EVT_BUTTON(TFZakwPrzyjecieKandydatow::ID_UNCHECK_ALL, TFZakwPrzyjecieKandydatow::UncheckAll)
wxEND_EVENT_TABLE()

TFZakwPrzyjecieKandydatow::TFZakwPrzyjecieKandydatow(wxWindow* parent, wxWindowID id, const wxString& title,
                                                     const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* listBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    prompt = new wxStaticText(listBox, wxID_ANY, _(L"Wybierz kandydatów których chcesz przyjąć"));
    checkAllButton = new wxButton(listBox, ID_CHECK_ALL, _("Zaznacz wszystkich"));
    uncheckAllButton = new wxButton(listBox, ID_UNCHECK_ALL, _("Odznacz wszystkich"));
    candidateList =
        new wxCheckedListCtrl(listBox, ID_LIST, wxDefaultPosition, wxSize(595, 316),
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);
    candidateList->SetMinSize(wxSize(595, 316));

    auto* placeBox = new wxStaticBox(this, wxID_ANY, _("Miejsce docelowe"));
    groupButton = new wxButton(placeBox, ID_GROUP, _("Grupa"));
    groupText = new wxStaticText(placeBox, wxID_ANY, wxString('_', 45));
    groupText->SetForegroundColour(wxColour(204, 50, 50));
    pathLabel = new wxStaticText(placeBox, wxID_ANY, _(L"Ścieżka"));
    pathText = new wxStaticText(placeBox, wxID_ANY, wxString('_', 105));
    pathText->SetForegroundColour(wxColour(204, 50, 50));

    auto* dateBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    dateLabel = new wxStaticText(dateBox, wxID_ANY, _(L"Data przyjęcia"));
    dateField = new wxMaskedTextCtrl(dateBox, wxID_ANY, SessionDateFormat);
    dateField->SetValue(BookingDate);

    okButton = new wxButton(this, wxID_OK, _("Ok"));
    cancelButton = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    SetTitle(_(L"Przyjęcie kandydatów"));
    candidateList->InsertColumn(0, _("Numer"), wxLIST_FORMAT_LEFT, 100);
    candidateList->InsertColumn(1, _(L"Nazwisko i imię"), wxLIST_FORMAT_LEFT, 150);
    candidateList->InsertColumn(2, _(L"Nabór"), wxLIST_FORMAT_LEFT, 150);
    candidateList->InsertColumn(3, _("Wynik"), wxLIST_FORMAT_LEFT, 50);
    candidateList->InsertColumn(4, _("Opis"), wxLIST_FORMAT_LEFT, 500);

    DoLayout();
    // No escape button: Escape leaves the window open.
    SetEscapeId(wxID_NONE);
    SetSearchAccelerator(this);
}

TFZakwPrzyjecieKandydatow::~TFZakwPrzyjecieKandydatow() = default;

void TFZakwPrzyjecieKandydatow::DoLayout()
{
    auto* listSizer = new wxStaticBoxSizer(static_cast<wxStaticBox*>(prompt->GetParent()), wxVERTICAL);
    listSizer->Add(prompt, 0, wxALL, 5);
    auto* checkButtons = new wxBoxSizer(wxHORIZONTAL);
    checkButtons->Add(checkAllButton, 0, wxALL, 5);
    checkButtons->Add(uncheckAllButton, 0, wxALL, 5);
    listSizer->Add(checkButtons, 0, 0, 0);
    listSizer->Add(candidateList, 1, wxALL | wxEXPAND, 5);

    auto* placeSizer = new wxStaticBoxSizer(static_cast<wxStaticBox*>(groupButton->GetParent()), wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->Add(groupButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(groupText, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(pathLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(pathText, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    placeSizer->Add(grid, 0, 0, 0);

    auto* dateSizer = new wxStaticBoxSizer(static_cast<wxStaticBox*>(dateLabel->GetParent()), wxHORIZONTAL);
    dateSizer->Add(dateLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    dateSizer->Add(dateField, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(okButton, 0, wxALL, 5);
    buttons->Add(cancelButton, 0, wxALL, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(listSizer, 1, wxALL | wxEXPAND, 5);
    top->Add(placeSizer, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);
    top->Add(dateSizer, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(top);
    Centre();
}

bool TFZakwPrzyjecieKandydatow::SetElement(long elementId)
{
    this->elementId = elementId;
    groupText->SetLabel(_(L"Grupa do której jest przypisany kandydat"));
    groupButton->Disable();

    TEngineQuery query;
    const wxString command = FormatCommand("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" WARIANT=\"KTG\" "
                                           "RODZAJ_LISTY=\"%d\" >"
                                           "<ID_KATEGORIA WARTOSC=\"%ld\"/>"
                                           "<STATUS WARTOSC=\"%d\"/>"
                                           "</TRANSAKCJA>",
                                           3, elementId, 11);
    if (!query.Execute(command, true, false))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    if (rows.GetRowCount() == 0)
        return BulkRefuse(this, _(L"Lista osób jest pusta"));
    rowCount = 0;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        const long item = candidateList->InsertItem(rowCount, wxString());
        candidateList->SetItemData(item, StrToLong(rows.GetField("ID_KLIENT", TFieldNameKind::Original)));
        candidateList->SetItem(item, 1,
                               wxString::Format("%s %s", rows.GetField("NAZWISKO", TFieldNameKind::Original),
                                                rows.GetField("IMIE", TFieldNameKind::Original)));
        candidateList->SetItem(item, 2, rows.GetField("KTG_NAZWA", TFieldNameKind::Original));
        ++rowCount;
    }
    return true;
}

int TFZakwPrzyjecieKandydatow::CountChecked() const
{
    return candidateList->GetCheckedCount();
}

void TFZakwPrzyjecieKandydatow::CheckAll(wxCommandEvent& event)
{
    candidateList->CheckAll(true);
}

void TFZakwPrzyjecieKandydatow::UncheckAll(wxCommandEvent& event)
{
    candidateList->CheckAll(false);
}

bool TFZakwPrzyjecieKandydatow::Validate()
{
    if (!BulkValidateDate(this, dateField))
        return false;
    if (CountChecked() == 0)
        return BulkRefuse(this, _(L"Nie zaznaczono żadnej osoby na liście"));
    return true;
}

bool TFZakwPrzyjecieKandydatow::AdmitPerson(long row, const wxString& date)
{
    // No book number and category 0: the candidate's own group.
    const wxString command =
        FormatCommand("<TRANSAKCJA TYP=\"MIESZKANIEC_PRZYJECIE\" ID_KLIENT=\"%ld\" "
                      "DATA2=\"%s\" INDEKS3=\"%s\" ID_KATEGORIA=\"%ld\"/>",
                      static_cast<long>(candidateList->GetItemData(row)), date, wxString(), 0L);
    return BulkWriteForRow(candidateList, row, command, 3);
}

void TFZakwPrzyjecieKandydatow::LockAfterSave()
{
    okButton->Disable();
    cancelButton->SetLabel(_("Zamknij"));
    dateField->Disable();
}

void TFZakwPrzyjecieKandydatow::OnOk(wxCommandEvent& event)
{
    // The search key sends OK too: one admission only.
    if (runDone)
        return;
    if (!Validate())
        return;
    if (!BulkConfirm(this, _(L"Czy zapisać przyjęcie?")))
        return;
    const wxString date = dateField->GetEnteredText();
    LockAfterSave();
    runDone = true;
    for (long row = 0; row < candidateList->GetItemCount(); ++row)
    {
        if (candidateList->IsChecked(row))
            AdmitPerson(row, date);
    }
}

void TFZakwPrzyjecieKandydatow::OnCancel(wxCommandEvent& event)
{
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}
} // namespace szk
