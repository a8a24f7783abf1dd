/*
 * Lets the operator choose one client record among those belonging to a person.
 * PickPersonOccurrence queries the records, returns a single hit without any window, and otherwise
 * shows the dialog over the recordset. The result is an ID_KLIENT, not the ID_OSOBA that was
 * passed in.
 */
#include "forms/TFOsobaWystapienia.h"

#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
TFOsobaWystapienia::TFOsobaWystapienia(wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    SetTitle(_("Lista wystąpień osoby"));
    auto* box = new wxStaticBox(this, wxID_ANY, wxString());
    list =
        new wxXmlListCtrl(this, 1, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    boxSizer->Add(list, 1, wxEXPAND, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(boxSizer, 1, wxEXPAND | wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER, 0);
    SetSizer(main);
    SetSize(wxSize(1200, 480));
    Centre(wxBOTH);
    list->SetFocus();
    SetSearchAccelerator(this);
    // Activating a row, as by a double click, counts as OK, so the caller reads the selection in
    // the same way for both.
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EndModal(wxID_OK); });
}

void TFOsobaWystapienia::FillList(TEngineRecordset& table)
{
    list->SetColumnWidths("NAZWISKO:100,IMIE:100,STATUS_SL:100,NABOR:150,SCIEZKA:650");
    list->SetColumns("NAZWISKO,IMIE,PESEL,STATUS_SL,NABOR,SCIEZKA");
    list->AttachTableWithKey(&table, "ID_KLIENT");
    // A column without a width of its own (PESEL) shows its cells whole.
    list->WidenColumnsToCells(FromDIP(300));
    // An empty table has no row to select; GetSelectedId then reports 0.
    if (table.GetRowCount() > 0)
        list->SelectRow(0);
}

long TFOsobaWystapienia::GetSelectedId() const
{
    // The index is checked first, so an id is taken only while a row is really selected.
    return list->GetSelectedIndex() < 0 ? 0 : list->GetSelectedId();
}

// Zero covers a failed query, a cancelled dialog and OK with no row selected, so callers cannot
// tell these apart.
long PickPersonOccurrence(wxWindow* parent, long personId)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<TRANSAKCJA TYP=\"KLIENT_LISTA\" DANE_GRUPY=\"1\"><FILTR><ID_OSOBA "
                                     "WARTOSC=\"%ld\"/></FILTR><POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>",
                                     personId)))
        return 0;
    // Declared before the dialog, so it is destroyed after it; the list works on this recordset
    // while it is shown.
    TEngineRecordset rows;
    rows.AttachQuery(query);
    // Only exactly one row skips the dialog. With no rows the dialog still opens, showing an empty
    // list.
    if (rows.GetRowCount() == 1)
    {
        rows.First();
        return StrToLong(rows.GetField("ID_KLIENT"));
    }
    TFOsobaWystapienia dialog(parent, wxID_ANY);
    dialog.FillList(rows);
    if (dialog.ShowModal() != wxID_OK)
        return 0;
    return dialog.GetSelectedId();
}
} // namespace szk
