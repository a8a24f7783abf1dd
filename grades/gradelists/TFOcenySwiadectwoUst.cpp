/*
 * Asks for the two sources of a certificate grade list, a register list and a certificate
 * template, and turns the template into its subject list and profession. Load fills both lists for
 * a group and period and has to return true before the dialog is shown. OnOk checks both choices,
 * queries the engine for the template's data and closes the dialog only when everything was found.
 * The getters hold a complete result only after the dialog ended with wxID_OK.
 */
#include "grades/gradelists/TFOcenySwiadectwoUst.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "grades/gradelists/GradeListCommands.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Subject-list type owned by a certificate template.
constexpr int kTemplateSubjectList = 6;

void Error(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

TFOcenySwiadectwoUst::TFOcenySwiadectwoUst(wxWindow* parent, wxWindowID id, const wxString&,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, _(L"Ustawienia listy ocen do świadectwa"), pos, size, style)
{
    auto* listBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Wybór listy dziennikowej"));
    registerLists = new wxXmlListCtrl(listBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    registerLists->SetMinSize(wxSize(500, 100));
    registerLists->SetColumnCaptions(L"OKRES:Okres,OPIS:Lista dziennikowa");
    registerLists->SetColumns("OKRES,OPIS");
    registerLists->SetColumnWidths("OKRES:230,OPIS:200");
    registerLists->KeepColumnsWideAsCells(FromDIP(kPeriodColumnMost));
    registerLists->SetCellFormatter(&FormatPeriodCell);
    listBox->Add(registerLists, 1, wxEXPAND | wxALL, 5);
    auto* templateBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Wybór świadectwa"));
    templates = new wxListBox(templateBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(500, 100), 0,
                              nullptr, wxLB_SINGLE);
    templateBox->Add(templates, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(listBox, 1, wxEXPAND | wxALL, 5);
    sizer->Add(templateBox, 1, wxEXPAND | wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(sizer);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &TFOcenySwiadectwoUst::OnOk, this, wxID_OK);
}

bool TFOcenySwiadectwoUst::Load(long groupId, long periodId)
{
    group = groupId;
    period = periodId;
    registerLists->LoadWithKey(RegisterListsCommand(group, period), "ID_KL_LISTA");
    if (registerLists->GetItemCount() == 0)
    {
        SZK_LOCAL::Error(this, _(L"Brak zdefiniowanych list dziennikowych"));
        return false;
    }
    // The first row of each list is preselected, so OK works without a click.
    registerLists->SelectRow(0);
    if (!FillCertificateTemplates(this, group, offer))
        return false;
    // Descriptions and ids share one order: OnOk uses the list box index to read offer.ids.
    templates->Set(offer.descriptions);
    templates->SetSelection(0);
    return true;
}

void TFOcenySwiadectwoUst::OnOk(wxCommandEvent&)
{
    // Without a selected row the id becomes 0, which the check below treats as no choice.
    registerList = registerLists->GetSelectedIndex() >= 0 ? registerLists->GetSelectedId() : 0;
    if (registerList == 0)
    {
        SZK_LOCAL::Error(this, _(L"Nie została wybrana lista dziennikowa"));
        return;
    }
    const int chosen = templates->GetSelection();
    if (chosen == wxNOT_FOUND)
    {
        SZK_LOCAL::Error(this, _(L"Nie zostało wybrane świadectwo"));
        return;
    }
    TEngineQuery query;
    long subjectList = 0;
    // The subject list is looked up by its owner: the template's id goes in as ID_KLIENT, with the
    // type that marks lists owned by templates.
    if (!query.GetId(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%s\" TYP=\"%d\"/>",
                                   offer.ids[chosen], SZK_LOCAL::kTemplateSubjectList),
                     subjectList))
        return;
    // The command can succeed and still find nothing. That case leaves the id at 0 and gets its
    // own message.
    if (subjectList == 0)
    {
        SZK_LOCAL::Error(this, _(L"Błąd pobrania listy przedmiotów dla świadectwa"));
        return;
    }
    if (!query.Execute(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", subjectList)))
        return;
    // Stored only after both commands succeeded, so a failed attempt keeps the dialog open with
    // these two fields unchanged. The profession is read from the answer of the second command.
    templateSubjectList = subjectList;
    profession = query.GetFieldLongOrZero("ID_ZAWOD");
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
