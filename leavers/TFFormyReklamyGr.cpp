/*
 * Edits one group's restriction of the marketing survey: the group, a description and the ticked
 * items. Load has to run before the dialog is shown, also for a new restriction, because it builds
 * the survey panel. The toolbar ticks and unticks through that panel or copies the ticks of
 * another restriction into it. Save checks the input and sends the heading and the answers in one
 * command; listId decides whether that creates a record or changes one.
 */
#include "leavers/TFFormyReklamyGr.h"

#include "controls/TFXmlWybor.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "leavers/TPFormyReklamyAnkieta.h"
#include "lists/TPWybGrupy.h"
#include "lists/TPrawaToolbar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFFormyReklamyGr::TFFormyReklamyGr(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(640, 480),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    SetTitle(_(L"Ograniczenie zbieranych informacji marketingowych dla grupy"));
    auto* tools = new TPrawaToolbar(this);
    group = new TPWybGrupy(this);
    description = new wxTextCtrl(this, wxID_ANY);
    description->SetMinSize(wxSize(300, -1));
    auto* content = new wxPanel(this);
    content->SetMinSize(wxSize(624, 347));
    auto* box = new wxStaticBoxSizer(wxVERTICAL, content, wxEmptyString);
    survey = new TPFormyReklamyAnkieta(box->GetStaticBox());
    box->Add(survey, 1, wxEXPAND);
    content->SetSizer(box);
    auto* descriptionRow = new wxBoxSizer(wxHORIZONTAL);
    descriptionRow->Add(new wxStaticText(this, wxID_ANY, _("Opis")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    descriptionRow->Add(description, 1);
    auto* inner = new wxFlexGridSizer(1, 5, 0);
    inner->AddGrowableCol(0);
    // Row 2 holds the survey, so it gets the extra height when the user resizes the dialog.
    inner->AddGrowableRow(2);
    inner->Add(group, 0, wxEXPAND);
    inner->Add(descriptionRow, 0, wxEXPAND);
    inner->Add(content, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(tools, 0, wxEXPAND);
    top->Add(inner, 1, wxEXPAND);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(top);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { survey->TickAll(); }, PrawaToolCheckAll);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { survey->UntickAll(); }, PrawaToolUncheckAll);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { survey->TickHighlightedPanel(); }, PrawaToolCheckBranch);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { survey->UntickHighlightedPanel(); }, PrawaToolUncheckBranch);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { ImportFromRestriction(); }, PrawaToolImportProfile);
    // Replaces wxDialog's own OK handling, so the dialog closes from Save and stays open when Save
    // returns false.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
}

bool TFFormyReklamyGr::Load(long id)
{
    listId = id;
    // A new restriction has no record to read, so its group, description and change number keep
    // their starting values.
    if (id != 0)
    {
        TEngineQuery q;
        if (!q.Execute(FormatCommand("<PARAM_LISTA TYP_AKCJI=\"DANE\" ID_PARAM_LISTA=\"%ld\"/>", id)))
            return false;
        TEngineRecordset row;
        row.AttachQuery(q);
        row.First();
        // Starts at 0, so an empty ID_KLIENT gives 0, the group id that Save refuses.
        long owner = 0;
        row.GetField("ID_KLIENT").ToLong(&owner);
        description->ChangeValue(row.GetField("OPIS"));
        group->SetGroup(owner);
        changeNumber = row.GetField("ZMIANA_NR");
    }
    // Set before LoadRestriction, which builds the survey.
    survey->showHiddenTypes = true;
    const bool built = survey->LoadRestriction(id);
    // The survey's size is known only now that it is built. SetSizeHints fits the dialog to its
    // content and makes that the minimum size, and centring comes last because it depends on the
    // final size.
    GetSizer()->SetSizeHints(this);
    Layout();
    CentreOnParent();
    return built;
}

bool TFFormyReklamyGr::Save()
{
    if (group->GetGroupId() == 0)
    {
        wxMessageBox(_(L"Podaj grupę dla której chcesz ograniczyć listę zbieranych informacji"), _(L"Błąd"),
                     wxOK | wxICON_WARNING, this);
        return false;
    }
    if (!survey->Validate())
        return false;
    // With listId 12 the heading is PARAM_LISTA_EDYTUJ with ID_PARAM_LISTA="12" and the ZMIANA_NR
    // that Load read. With 0 it is PARAM_LISTA_NOWA, which has neither but sets TYP 3, the value
    // the restriction lists ask for.
    const wxString head =
        listId != 0 ? FormatCommand("<PARAM_LISTA_EDYTUJ ID_PARAM_LISTA=\"%ld\" ZMIANA_NR=\"%s\" OPIS=\"%s\" "
                                    "ID_KLIENT=\"%ld\"/>",
                                    listId, changeNumber, description->GetValue(), group->GetGroupId())
                    : FormatCommand("<PARAM_LISTA_NOWA TYP=\"%d\" OPIS=\"%s\" ID_KLIENT=\"%ld\"/>", 3,
                                    description->GetValue(), group->GetGroupId());
    TEngineQuery q;
    // Both parts are XML already, so they go in as XmlFragment, between the tags and not as
    // attribute values.
    if (!q.ExecuteWrite(FormatCommand("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\">%s%s</PARAM_LISTA>",
                                      XmlFragment{head}, XmlFragment{survey->GetAnswers()})))
        return false;
    EndDialogWith(*this, wxID_OK);
    return true;
}

// Copies another restriction's choices into the open survey. Nothing is written until Save, and
// listId, changeNumber, the group and the description stay as they are, so the result is still
// saved under this dialog's own record.
void TFFormyReklamyGr::ImportFromRestriction()
{
    TFXmlWybor picker(this);
    picker.SetColumns("SCIEZKA,OPIS");
    picker.SetColumnWidths("SCIEZKA:300,OPIS:300");
    // The same command and key as the main restriction list, so the picker offers the same rows.
    if (!picker.LoadList(FormatCommand("<FORMY_REKLAMY TYP_AKCJI=\"LISTA\" STATUS=\"%d\" TYP=\"%d\"/>", 1, 3),
                         "ID_PARAM_LISTA"))
        return;
    if (picker.ShowModal() != wxID_OK)
        return;
    // The list's key, not one of its shown columns.
    if (const long chosen = picker.GetSelectedRow(); chosen != 0)
        survey->ApplyList(chosen);
}
} // namespace szk
