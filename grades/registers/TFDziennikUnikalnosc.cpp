/*
 * Explains why a register cannot be saved by listing the persons who already stand on another one.
 * The constructor sets up the texts and columns, and ShowTable then attaches the caller's
 * recordset to the list, which shows nothing before that. The dialog only informs: it changes no
 * data.
 */
#include "grades/registers/TFDziennikUnikalnosc.h"

#include "controls/wxXmlListCtrl.h"
#include "core/TEngineRecordset.h"
#include "grades/registers/RegisterListCells.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
// The title, size and style arguments are ignored; the window is 800 x 400.
TFDziennikUnikalnosc::TFDziennikUnikalnosc(wxWindow* parent, wxWindowID id, const wxString&,
                                           const wxPoint& pos, const wxSize&, long)
    : wxDialog(parent, id, _(L"Kontrola unikalności wystąpienia osoby na liście dziennikowej"), pos,
               wxSize(800, 400), wxDEFAULT_DIALOG_STYLE)
{
    auto* text = new wxStaticText(
        this, wxID_ANY,
        _(L"Część osób z bieżącego dziennika jest już przypisana do innego dziennika.") + "\n\n" +
            _(L"Zapisanie bieżącego dziennika nie jest możliwe. Należy skreślić lub usunąć osoby z poniższej "
              L"listy."));
    text->SetForegroundColour(wxColour(204, 50, 50));
    text->SetMinSize(wxSize(464, 39));
    list = new wxXmlListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    // Uses wxID_OK with no handler of its own, so the default wxDialog handling closes the window.
    auto* close = new wxButton(this, wxID_OK, _("Zamknij"));

    auto* sizer = new wxFlexGridSizer(3, 1, 0, 0);
    sizer->AddGrowableRow(1);
    sizer->AddGrowableCol(0);
    sizer->Add(text, 0, wxALL | wxEXPAND, 10);
    sizer->Add(list, 1, wxEXPAND);
    sizer->Add(close, 0, wxALL | wxALIGN_CENTER, 10);
    SetSizer(sizer);
    SetSize(wxSize(800, 400));
    Layout();
    CentreOnScreen(wxBOTH);

    // The answer's OPIS and ID_OKRES are given the names OPIS_DZIENNIKA and OKRES here; the
    // column, width and caption settings below use those new names.
    list->SetColumnAliases("OPIS:OPIS_DZIENNIKA,ID_OKRES:OKRES");
    list->SetColumns("NAZWISKO,IMIE,OKRES,OPIS_DZIENNIKA,SCIEZKA");
    list->SetColumnWidths("NAZWISKO:120,IMIE:120,OPIS_DZIENNIKA:120,SCIEZKA:500,OKRES:220");
    list->SetColumnCaptions(L"NAZWISKO:Nazwisko,IMIE:Imię,OKRES:Okres,OPIS_DZIENNIKA:Dziennik,SCIEZKA:Grupa");
    list->SetCellFormatter(&FormatUniquenessCell);
}

void TFDziennikUnikalnosc::ShowTable(TEngineRecordset* table)
{
    list->AttachTable(table);
}
} // namespace szk
