/*
 * Lets the user tick which active types a rights profile may use and saves the ticks as the
 * profile's parameter list. FillTypes must run first: it sets the profile, the stored list id with
 * its counter, and the rows. Save refuses an empty selection, builds one command from the ticks
 * and ends the dialog when the write succeeded. ShownTicks gives the ticks in comparable form to
 * the helpers that track changes and offer a reload.
 */
#include "finance/costtypes/TFDokKosztTypProfil.h"

#include "controls/WindowHelpers.h"
#include "controls/wxCheckedListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "finance/costtypes/CostTypeLists.h"
#include "forms/ConflictReload.h"
#include "lists/TFGToolbar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int ListId = 7;
} // namespace SZK_LOCAL
} // namespace

TFDokKosztTypProfil::TFDokKosztTypProfil(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                         const wxSize& size, long style)
    : wxDialog(parent, id, _(L"Przypisanie typów dokumentów kosztowych do profilu praw"), pos, size, style)
{
    auto* toolbar = new TFGToolbar(this);
    auto* profileRow = new wxBoxSizer(wxHORIZONTAL);
    profileRow->Add(new wxStaticText(this, wxID_ANY, _("Profil praw:")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
                    5);
    // The underscores reserve width for the profile name, as the dialog is fitted to its content
    // before FillTypes sets the real text.
    profileLabel = new wxStaticText(this, wxID_ANY, "____________________________________________");
    wxFont bold = profileLabel->GetFont();
    bold.SetPointSize(8);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    profileLabel->SetFont(bold);
    profileRow->Add(profileLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    list = new wxCheckedListCtrl(this, SZK_LOCAL::ListId, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);
    list->SetMinSize(wxSize(499, 488));
    list->AppendColumn(" ", wxLIST_FORMAT_LEFT, 50);
    list->AppendColumn(_(L"Typ operacji"), wxLIST_FORMAT_LEFT, 300);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(toolbar, 0, wxEXPAND);
    column->Add(profileRow, 0, wxEXPAND);
    column->Add(list, 1, wxEXPAND);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(column);
    Centre(wxBOTH);
    SetSearchAccelerator(this);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
    // The search key comes as a menu command.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Save(); }, wxID_OK);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { list->CheckAll(true); }, FGToolCheckAll);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { list->CheckAll(false); }, FGToolUncheckAll);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &TFDokKosztTypProfil::OnActivated, this);
    // The ticks are supplied by a callback, the same one Save passes, so both sides describe the
    // rows in the same way.
    KeepValuesAsRead(this, [this] { return ShownTicks(); });
}

// Also serves as the reload step of Save, so it must be able to run again on a filled list. The
// rows are replaced only after the read succeeded; on failure the old ticks stay visible.
bool TFDokKosztTypProfil::FillTypes(long profile, const wxString& profileName)
{
    profileId = profile;
    profileLabel->SetLabel(profileName);
    std::vector<CostTypeRow> rows;
    // Asking for the counter makes the list id come from the header. A stored list whose members
    // are all gone is therefore still edited, not created a second time.
    if (!LoadProfileTypes(profileId, rows, &storedListId, &storedListCounter))
        return false;
    list->DeleteAllItems();
    for (const CostTypeRow& type : rows)
    {
        const long row = list->InsertItem(list->GetItemCount(), " ");
        list->SetItem(row, 1, type.name);
        // The type id travels as item data; saving and ShownTicks identify a row by it, not by its
        // position or name.
        list->SetItemData(row, type.id);
        list->Check(row, type.assigned);
    }
    Layout();
    return true;
}

// Activating a row flips its tick, as an alternative to hitting the check box itself. An event
// without a row has a negative index and is ignored.
void TFDokKosztTypProfil::OnActivated(wxListEvent& event)
{
    const long row = event.GetIndex();
    if (row >= 0)
        list->Check(row, !list->IsChecked(row));
}

// Sends the whole set of ticked types, not the differences. With list 12 stored and types 5 and 9
// ticked, it holds PARAM_LISTA_EDYTUJ for 12 with its counter, then PARAMETR 5 and 9. With no
// stored list, PARAM_LISTA_NOWA carries the list kind and the profile id instead.
wxString TFDokKosztTypProfil::BuildSaveCommand() const
{
    wxString command = "<PARAM_LISTA TYP_AKCJI=\"ZAPIS\">";
    if (storedListId != 0)
        command += FormatCommand("<PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"%ld\" ZMIANA_NR=\"%s\"/>",
                                 storedListId, storedListCounter);
    else
        command += FormatCommand("<PARAM_LISTA_NOWA TYP=\"%d\" ID_KLIENT=\"%ld\"/>", CostTypeProfileListKind,
                                 profileId);
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->IsChecked(row))
            command += FormatCommand("<PARAMETR ID=\"%ld\"/>", long(list->GetItemData(row)));
    return command + "</PARAM_LISTA>";
}

bool TFDokKosztTypProfil::Save()
{
    // A profile cannot be saved without a type here; unticking everything shows this message and
    // leaves the stored list as it was.
    if (list->GetCheckedCount() == 0)
    {
        wxMessageBox(_(L"Nie zaznaczono żadnej pozycji na liście"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     this);
        return false;
    }
    // The name is copied into the reload callback, because FillTypes takes it as an argument and
    // writes it to the same label again.
    const wxString name = profileLabel->GetLabel();
    if (!SaveEditOrOfferReload(
            this, BuildSaveCommand(), nullptr, [this, name] { return FillTypes(profileId, name); },
            [this] { return ShownTicks(); }))
        return false;
    EndDialogWith(*this, wxID_OK);
    return true;
}

// One entry for each row, ticked or not, so that a removed tick shows up as a change just like an
// added one. The type id is the key, and the name and the translated state are the readable part.
std::vector<TShownValue> TFDokKosztTypProfil::ShownTicks() const
{
    std::vector<TShownValue> out;
    for (long row = 0; row < list->GetItemCount(); ++row)
        out.push_back({LongToStr(long(list->GetItemData(row))), list->GetItemText(row, 1),
                       list->IsChecked(row) ? _(L"zaznaczony") : _(L"niezaznaczony")});
    return out;
}
} // namespace szk
