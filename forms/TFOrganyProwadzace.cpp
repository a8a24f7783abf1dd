/*
 * Shows the governing bodies of one company kind in a list and runs add, edit and delete on them.
 * Load must come before the dialog is shown, since it sets up the columns and fetches the rows;
 * the two opening functions show the dialog only if it succeeds. companyKind is shared by the list
 * query and the data dialog, so a new record gets the kind being listed. After a successful change
 * the list is queried again.
 */
#include "forms/TFOrganyProwadzace.h"

#include "controls/ListEditKeys.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "forms/TFDaneFirma.h"
#include "lists/TListaToolBar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
TFOrganyProwadzace::TFOrganyProwadzace(wxWindow* parent, wxWindowID winid, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style, int kind)
    : wxDialog(parent, winid, title.empty() ? _(L"Organy prowadzące") : title, pos, size, style),
      companyKind(kind)
{
    toolbar = new TListaToolBar(this);
    toolbar->Realize();
    list =
        new wxXmlListCtrl(this, 7, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(640, 400));
    auto* close = new wxButton(this, wxID_CANCEL, _("Zamknij"));
    auto* main = new wxFlexGridSizer(3, 1, 0, 0);
    main->AddGrowableCol(0);
    // Row 1 holds the list, so it takes the spare height while the toolbar and the button keep
    // theirs.
    main->AddGrowableRow(1);
    main->Add(toolbar, 0, wxEXPAND);
    main->Add(list, 1, wxEXPAND);
    main->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(main);
    Centre(wxBOTH);
    BindListEditActions(
        this, list, 1, 2, 3, [this] { Add(); }, [this] { Edit(); }, [this] { Delete(); });
}

bool TFOrganyProwadzace::Load(int kind)
{
    // Zero means "keep the kind from the constructor or an earlier Load", so a plain reload does
    // not need to know it.
    if (kind != 0)
        companyKind = kind;
    list->SetColumnCaptions(L"SKROT:Skrót,NAZWA1:Nazwa,A_MIEJSCOWOSC:Miejscowość,A_ULICA:Ulica");
    list->SetColumns("SKROT,NAZWA1,A_MIEJSCOWOSC,A_ULICA");
    list->SetColumnWidths("NAZWA1:200,A_MIEJSCOWOSC:150,A_ULICA:150");
    return list->LoadWithKey(FormatCommand("<DANE_FIRMA_LISTA STATUS=\"%d\" TYP=\"%d\"/>", 1, companyKind),
                             "ID_DANE_FIRMA", true, false);
}

// Returns 0 after telling the operator that no row is chosen, so callers just stop on 0 without a
// message of their own.
long TFOrganyProwadzace::SelectedId()
{
    if (list->GetSelectedIndex() >= 0 && list->GetSelectedId() != 0)
        return list->GetSelectedId();
    wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return 0;
}

void TFOrganyProwadzace::Add()
{
    TFDaneFirma dialog(this);
    dialog.SetCompanyKind(companyKind);
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFOrganyProwadzace::Edit()
{
    const long id = SelectedId();
    if (id == 0)
        return;
    TFDaneFirma dialog(this);
    dialog.SetCompanyKind(companyKind);
    // The short-circuit keeps the dialog from being shown when the record cannot be read, and a
    // cancelled edit causes no new query.
    if (dialog.LoadCompanyData(id) && dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFOrganyProwadzace::Delete()
{
    const long id = SelectedId();
    if (id == 0)
        return;
    // Anything but Yes leaves the record alone.
    if (wxMessageBox(_(L"Czy usunąć wybrany organ prowadzący?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    TEngineQuery query;
    if (query.ExecuteWrite(FormatCommand("<DANE_FIRMA_USUN ID_DANE_FIRMA=\"%ld\"/>", id), true, false))
        list->Requery(true, false);
}

void OpenSchoolDataOrBodies(wxWindow* parent)
{
    if (!ReadBoolField(SystemOptions, "WiecejOrgProwadzacych"))
    {
        OpenSchoolData(parent);
        return;
    }
    TFOrganyProwadzace dialog(parent);
    // The kind stays at the constructor's default of 1, because 0 does not replace it.
    if (dialog.Load(0))
        dialog.ShowModal();
}

void OpenAccommodationBodies(wxWindow* parent)
{
    TFOrganyProwadzace dialog(parent, wxID_ANY, _(L"Organy prowadzące miejsca zakwaterowania"));
    // Kind 3 replaces the default 1 before the query is built, so records added here also get kind
    // 3.
    if (dialog.Load(3))
        dialog.ShowModal();
}
} // namespace szk
