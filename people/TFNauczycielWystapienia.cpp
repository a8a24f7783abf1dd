/*
 * Settles which teacher record of a person is to be opened. PickTeacherOccurrence queries the
 * records and answers without the dialog when there are none or just one; with two or more it
 * fills the dialog and shows it modally. FillList has to run before ShowModal, because the
 * constructor leaves the list without columns or rows. The list works on the caller's table, so
 * that table is declared ahead of the dialog and destroyed after it.
 */
#include "people/TFNauczycielWystapienia.h"

#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "people/TeacherGroupAssignment.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
TFNauczycielWystapienia::TFNauczycielWystapienia(wxWindow* parent, wxWindowID id, const wxString& title,
                                                 const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    SetTitle(_(L"Lista wystąpień nauczyciela"));
    auto* box = new wxStaticBox(this, wxID_ANY, wxString());
    list =
        new wxXmlListCtrl(this, 1, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    boxSizer->Add(list, 1, wxEXPAND, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(boxSizer, 1, wxEXPAND | wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER, 0);
    SetSizer(main);
    SetSize(wxSize(1200, 480));
    Centre(wxBOTH);
    SetEscapeId(wxID_CANCEL);
    list->SetFocus();
    SetSearchAccelerator(this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, wxID_OK);
    // Activating a row, by double click or Enter, ends the dialog with the same result as OK.
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EndModal(wxID_OK); });
}

void TFNauczycielWystapienia::FillList(TEngineRecordset& table)
{
    // Only STATUS is put into words: "1" shows as "Aktywny" and "2" as "Usunięty", while another
    // code, say "3", appears as it came.
    list->SetCellFormatter(
        [](const wxString& field, const wxString& value) -> wxString
        {
            if (field != "STATUS")
                return value;
            if (value == "1")
                return _("Aktywny");
            if (value == "2")
                return _(L"Usunięty");
            return value;
        });
    list->SetColumnWidths("NAZWISKO:100,IMIE:100,STATUS:100,SCIEZKA:350");
    list->SetColumns("NAZWISKO,IMIE,PESEL,STATUS,SCIEZKA");
    // ID_KLIENT is not among the shown columns; as the row key it is what GetSelectedId hands
    // back.
    list->AttachTableWithKey(&table, "ID_KLIENT");
    // A column without a width of its own (PESEL) shows its cells whole.
    list->WidenColumnsToCells(FromDIP(300));
    if (table.GetRowCount() > 0)
        list->SelectRow(0);
}

long TFNauczycielWystapienia::GetSelectedId() const
{
    // The index is tested first, so an empty selection gives 0, the same answer
    // PickTeacherOccurrence gives for a cancel.
    return list->GetSelectedIndex() < 0 ? 0 : list->GetSelectedId();
}

long PickTeacherOccurrence(wxWindow* parent, long personId)
{
    TEngineQuery query;
    // A failed query returns 0 too, so callers cannot tell it from a cancelled choice.
    if (!query.Execute(
            FormatCommand("<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA_PELNA\" DANE_GRUPY=\"1\"><FILTR><ID_OSOBA "
                          "WARTOSC=\"%ld\"/></FILTR><POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>",
                          personId)))
        return 0;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    if (rows.GetRowCount() == 1)
    {
        rows.First();
        return StrToLong(rows.GetField("ID_KLIENT"));
    }
    // Without served groups the question is skipped and 0 returned, as there is no group to assign
    // to.
    if (rows.GetRowCount() == 0)
    {
        // None in the served groups: the operator may take the teacher into one.
        if (SessionOperator.groupsHandled.empty() ||
            wxMessageBox(_(L"Nauczyciel nie jest przypisany do żadnej grupy obsługiwanej przez zalogowanego "
                           L"operatora.\nCzy chcesz przypisać nauczyciela do swojej grupy?"),
                         _("Pytanie"), wxYES_NO | wxICON_QUESTION, parent) != wxYES)
            return 0;
        return AssignTeacherToOwnGroup(parent, personId);
    }
    TFNauczycielWystapienia dialog(parent);
    dialog.FillList(rows);
    if (dialog.ShowModal() != wxID_OK)
        return 0;
    return dialog.GetSelectedId();
}
} // namespace szk
