/*
 * Edits a single case of a person in one dialog and collects the filter for a list of cases in
 * another. TFSprawa starts with default inputs for a new case, whose person comes from
 * SetClientId, or is filled by Load. A case id of 0 means new, and decides both the command built
 * and the way it is sent. OK sends the command and closes the dialog only after a successful save.
 * TFSprawaLista sends nothing: OK checks the date range and leaves a command text for GetCommand.
 */
#include "enrolment/TFSprawa.h"
#include "controls/MyDatePicker.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "enrolment/DialogResults.h"
#include "forms/ConflictReload.h"
#include <map>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The group's entries and the empty item "0$" at the end, kept for the
// program's life (the boxes hold them).
const wxArrayString& CaseChoices(const wxString& group)
{
    // A std::map keeps its elements in place when others are inserted, so a list handed out for
    // one group stays valid when another group is asked for.
    static std::map<wxString, wxArrayString> lists;
    wxArrayString& list = lists[group];
    // The list is assigned afresh, not appended to, so a second call for the same group does not
    // double the entries or the empty item added below.
    list = DictionaryChoices(group);
    AddChoiceItem(list, 0, wxString());
    return list;
}

wxXmlComboBox* CaseCombo(wxWindow* parent, const wxString& name, const wxString& group)
{
    auto* box = new wxXmlComboBox(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  nullptr, wxCB_DROPDOWN, wxDefaultValidator, name);
    box->SetMinSize(wxSize(250, -1));
    box->SetIdList(CaseChoices(group));
    return box;
}

// Gives the day as YYYY-MM-DD, or empty text when the picker holds no date. The filter's pickers
// allow that, so an end left open goes into the command as an empty attribute.
wxString IsoDay(const MyDatePicker* picker)
{
    const wxDateTime day = picker->GetValue();
    return day.IsValid() ? day.FormatISODate() : wxString();
}

// Puts one caption and control per grid row and the two buttons below. Captions arrive
// untranslated and are translated here.
wxSizer* Layout(wxWindow* dialog, std::initializer_list<std::pair<const wchar_t*, wxWindow*>> rows)
{
    auto* grid = new wxFlexGridSizer(int(rows.size()), 2, 5, 5);
    grid->AddGrowableCol(1);
    // The last row takes the spare height. With the four rows of TFSprawa that is index 3, the
    // multi-line description, so the tallest field belongs at the end. The list of rows must not
    // be empty, or the index would be -1.
    grid->AddGrowableRow(int(rows.size()) - 1);
    for (const auto& [caption, control] : rows)
    {
        grid->Add(new wxStaticText(dialog, wxID_ANY, wxGetTranslation(caption)), 0, wxALL | wxALIGN_RIGHT, 5);
        grid->Add(control, 1, wxEXPAND);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(dialog, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(dialog, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxALL | wxEXPAND, 10);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    return top;
}

// What the case dialog shows, for the values typed before a refused save.
std::vector<TShownValue> ShownValues(const TFSprawa& dialog)
{
    // The values are taken as the texts on screen, not as ids. The constructor and OnOk both use
    // this function, so the values as read and the values at the save have the same keys and form
    // and can be compared.
    return {{"TYP", _(L"Typ"), dialog.GetTypeBox()->GetValue()},
            {"STAN", _(L"Stan"), dialog.GetStateBox()->GetValue()},
            {"TERMIN_REALIZACJI", _(L"Termin realizacji"), dialog.GetDuePicker()->GetValueText()},
            {"OPIS", _(L"Opis"), dialog.GetDescription()->GetValue()}};
}
} // namespace SZK_LOCAL
} // namespace

TFSprawa::TFSprawa(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    Bind(wxEVT_BUTTON, &TFSprawa::OnOk, this, wxID_OK);
    SetTitle(_("Sprawa"));
    typeBox = SZK_LOCAL::CaseCombo(this, "TYP", "SPRAWA_TYP");
    typeBox->SetSelection(0);
    stateBox = SZK_LOCAL::CaseCombo(this, "STAN", "SPRAWA_STAN");
    stateBox->SetSelection(0);
    duePicker = new MyDatePicker(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                 wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    duePicker->SetValue(wxDateTime::Today());
    description = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxHSCROLL, wxDefaultValidator, "OPIS");
    description->SetMinSize(wxSize(300, 150));
    // At most 255 characters (a multi-line field takes no length limit).
    description->Bind(wxEVT_TEXT,
                      [this](wxCommandEvent&)
                      {
                          if (description->GetValue().length() > 255)
                          {
                              // ChangeValue sends no text event, so the trimming does not call
                              // this handler again. A pasted text of 300 characters keeps its
                              // first 255, and the caret is then put back at the end.
                              description->ChangeValue(description->GetValue().Left(255));
                              description->SetInsertionPointEnd();
                          }
                      });
    SetSizerAndFit(SZK_LOCAL::Layout(
        this,
        {{L"Typ", typeBox}, {L"Stan", stateBox}, {L"Termin realizacji", duePicker}, {L"Opis", description}}));
    Centre();
    // A refused save lists only what was typed since the read.
    KeepValuesAsRead(this, [this] { return SZK_LOCAL::ShownValues(*this); });
}

// Reads one case into the inputs. The ids are set only after the query has succeeded, so a failed
// read leaves the dialog as it was, a new case still being new. OnOk also passes this method on as
// the reload step of an edit.
bool TFSprawa::Load(long id)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<SPRAWA TYP_AKCJI=\"DANE\" ID_SPRAWA=\"%ld\"/>", id)))
        return false;
    caseId = id;
    clientId = StrToLong(query.GetField("ID_KLIENT"));
    readOperatorId = StrToLong(query.GetField("ID_OPERATOR"));
    // BuildCommand sends this counter back as ZMIANA_NR, so it has to come from the same read as
    // the values shown.
    changeCounter = StrToLong(query.GetField("ZMIANA_NR"));
    typeBox->XmlFieldLoad(query);
    stateBox->XmlFieldLoad(query);
    description->SetValue(query.GetField("OPIS"));
    const wxDateTime due = ParseDate(query.GetField("TERMIN_REALIZACJI"));
    if (due.IsValid())
        duePicker->SetValue(due);
    return true;
}

// A new case is written as SPRAWA_NOWA, without case id or counter, and an existing one as
// SPRAWA_EDYTUJ with both. Either element is wrapped in the same SPRAWA save command.
wxString TFSprawa::BuildCommand() const
{
    // The attributes common to both forms are formatted once. They are then ready markup with
    // quotes of their own, which is why they go into the outer command as an XmlFragment and not
    // as plain text.
    const wxString fields = FormatCommand("TYP=\"%ld\" STAN=\"%ld\" OPIS=\"%s\"", typeBox->GetSelectedId(),
                                          stateBox->GetSelectedId(), description->GetValue());
    const wxString due = SZK_LOCAL::IsoDay(duePicker);
    const long operatorId = SessionOperator.id;
    const wxString element =
        caseId == 0 ? FormatCommand(
                          "<SPRAWA_NOWA ID_KLIENT=\"%ld\" ID_OPERATOR=\"%ld\" %s TERMIN_REALIZACJI=\"%s\"/>",
                          clientId, operatorId, XmlFragment{fields}, due)
                    : FormatCommand("<SPRAWA_EDYTUJ ID_SPRAWA=\"%ld\" ZMIANA_NR=\"%ld\" ID_KLIENT=\"%ld\" "
                                    "ID_OPERATOR=\"%ld\" %s TERMIN_REALIZACJI=\"%s\"/>",
                                    caseId, changeCounter, clientId, operatorId, XmlFragment{fields}, due);
    return "<SPRAWA TYP_AKCJI=\"ZAPIS\">" + element + "</SPRAWA>";
}

// A new case gets its id from SetId, while an edit goes through SaveEditOrOfferReload, which is
// given the means to reload the case and to list the shown values. A failure on either path
// returns before EndWithCode, so the dialog stays open.
void TFSprawa::OnOk(wxCommandEvent&)
{
    if (!Validate())
        return;
    long id = 0;
    if (caseId == 0)
    {
        TEngineQuery query;
        if (!query.SetId(BuildCommand(), id))
            return;
    }
    else if (!SaveEditOrOfferReload(
                 this, BuildCommand(), &id, [this] { return Load(caseId); },
                 [this] { return SZK_LOCAL::ShownValues(*this); }))
        return;
    // Set before closing, so that the opener can ask GetCaseId for the id of a case just created.
    caseId = id;
    EndWithCode(*this, wxID_OK);
}

TFSprawaLista::TFSprawaLista(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    Bind(wxEVT_BUTTON, &TFSprawaLista::OnOk, this, wxID_OK);
    SetTitle(_("Lista spraw"));
    typeBox = SZK_LOCAL::CaseCombo(this, "TYP", "SPRAWA_TYP");
    // Nothing is preselected in the filter, unlike in TFSprawa, where both boxes start on their
    // first entry.
    typeBox->SetSelection(wxNOT_FOUND);
    stateBox = SZK_LOCAL::CaseCombo(this, "STAN", "SPRAWA_STAN");
    stateBox->SetSelection(wxNOT_FOUND);
    fromPicker = new MyDatePicker(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN | wxDP_ALLOWNONE | wxDP_SHOWCENTURY);
    toPicker = new MyDatePicker(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                wxDP_DROPDOWN | wxDP_ALLOWNONE | wxDP_SHOWCENTURY);
    SetSizerAndFit(SZK_LOCAL::Layout(this, {{L"Typ", typeBox},
                                            {L"Stan", stateBox},
                                            {L"Termin realizacji od", fromPicker},
                                            {L"Termin realizacji do", toPicker}}));
    Centre();
}

bool TFSprawaLista::Validate()
{
    const wxDateTime from = fromPicker->GetValue(), to = toPicker->GetValue();
    // The range is checked only when both ends are given, and by day without the time. From 5 May
    // to 5 May passes, from 6 May to 5 May is refused.
    if (from.IsValid() && to.IsValid() && from.GetDateOnly() > to.GetDateOnly())
    {
        wxMessageBox(_(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"), _(L"Błąd"),
                     wxOK | wxICON_WARNING, this);
        return false;
    }
    return true;
}

void TFSprawaLista::OnOk(wxCommandEvent&)
{
    if (!Validate())
        return;
    // ZARZADZAJ gives 1 and RAPORT gives 2; another text, the default LISTA included, gives 0. The
    // number goes out as NR_SZABLONU.
    const int layout = mode == "ZARZADZAJ" ? 1 : mode == "RAPORT" ? 2 : 0;
    const wxString fields =
        FormatCommand("TYP=\"%ld\" STAN=\"%ld\"", typeBox->GetSelectedId(), stateBox->GetSelectedId());
    const wxString from = SZK_LOCAL::IsoDay(fromPicker), to = SZK_LOCAL::IsoDay(toPicker);
    // The report form leaves out ID_KLIENT, so its command names no person; the other two are
    // bound to the client set by SetClientId.
    command = layout == 2 ? FormatCommand("<SPRAWA TYP_AKCJI=\"HLISTA\" %s DATA_OD=\"%s\" DATA_DO=\"%s\" "
                                          "NR_SZABLONU=\"%d\" />",
                                          XmlFragment{fields}, from, to, layout)
                          : FormatCommand("<SPRAWA TYP_AKCJI=\"HLISTA\" ID_KLIENT=\"%ld\" %s DATA_OD=\"%s\" "
                                          "DATA_DO=\"%s\" NR_SZABLONU=\"%d\" />",
                                          clientId, XmlFragment{fields}, from, to, layout);
    EndWithCode(*this, wxID_OK);
}
} // namespace szk
