/*
 * Lists the candidates of one element and admits them on a date, one engine command per person.
 * SetElement comes first and fills candidateList, keeping each person's id as the row's item data.
 * AdmitRow passes a row to AdmitPerson, which reads that id back and sends the admission.
 */
#include "school/TFZakwPrzyjecieKandydatow.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "school/BulkPersonWrites.h"
#include <wx/button.h>
#include <wx/stattext.h>

namespace szk
{
TFZakwPrzyjecieKandydatow::TFZakwPrzyjecieKandydatow(wxWindow* parent, wxWindowID id, const wxString& title,
                                                     const wxPoint& pos, const wxSize& size, long style)
    : CandidateAdmissionDialog(
          parent, id, title, pos, size, style,
          {_(L"Wybierz kandydatów których chcesz przyjąć"), _("Numer"), _("Miejsce docelowe")}, 0)
{
    dateField->SetValue(BookingDate);
    SetTitle(_(L"Przyjęcie kandydatów"));
    DoLayout(nullptr, {}, {});
}

TFZakwPrzyjecieKandydatow::~TFZakwPrzyjecieKandydatow() = default;

bool TFZakwPrzyjecieKandydatow::SetElement(long elementId)
{
    this->elementId = elementId;
    groupText->SetLabel(_(L"Grupa do której jest przypisany kandydat"));
    // There is no group to choose: AdmitPerson sends category 0, so each candidate goes to its own
    // group.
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
    // An empty answer ends in false like a failed read, so the caller needs no separate test for
    // it.
    if (rows.GetRowCount() == 0)
        return Refuse(_(L"Lista osób jest pusta"));
    // Serves as the insert position and ends as the number of people: three rows go in at 0, 1 and
    // 2 and leave it at 3.
    rowCount = 0;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        const long item = candidateList->InsertItem(rowCount, wxString());
        // AdmitPerson is given only a row number, so the id has to travel with the row.
        candidateList->SetItemData(item, StrToLong(rows.GetField("ID_KLIENT", TFieldNameKind::Original)));
        candidateList->SetItem(item, 1,
                               wxString::Format("%s %s", rows.GetField("NAZWISKO", TFieldNameKind::Original),
                                                rows.GetField("IMIE", TFieldNameKind::Original)));
        candidateList->SetItem(item, 2, rows.GetField("KTG_NAZWA", TFieldNameKind::Original));
        ++rowCount;
    }
    return true;
}

bool TFZakwPrzyjecieKandydatow::AdmitPerson(long row, const wxString& date)
{
    // No book number and category 0: the candidate's own group.
    const wxString command =
        FormatCommand("<TRANSAKCJA TYP=\"MIESZKANIEC_PRZYJECIE\" ID_KLIENT=\"%ld\" "
                      "DATA2=\"%s\" INDEKS3=\"%s\" ID_KATEGORIA=\"%ld\"/>",
                      static_cast<long>(candidateList->GetItemData(row)), date, wxString(), 0L);
    // Column 3 is the first one after the name and the group, which SetElement puts in columns 1
    // and 2.
    return BulkWriteForRow(candidateList, row, command, 3);
}
} // namespace szk
