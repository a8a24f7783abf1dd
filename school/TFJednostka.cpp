/*
 * Shows and saves one school unit on two pages, building on BranchRecordDialog for the company
 * data, the buttons and the sending of the record. LoadUnit reads the record and then the four
 * dates, which are stored apart from it as two links of one type. Save validates, turns the dates
 * back into links with BuildLinks and hands them over to be sent with the unit. OpenUnitRecord
 * shows the dialog through a holder that can make it in advance, and WantUnitRecordAhead asks that
 * holder for one.
 */
#include "school/TFJednostka.h"

#include "controls/MyDatePicker.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "forms/CompanyRecordAhead.h"
#include "forms/TPDaneFirma.h"
#include "lists/TWyborGrupy.h"

#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
constexpr int BranchButtonId = 1;
constexpr int GoverningBodyButtonId = 2;
// Link type that marks a unit's date pairs. LoadUnit and BuildLinks must use the same number, or
// saved dates would not be found again.
constexpr long UnitDatesLink = 6;

namespace SZK_LOCAL
{
// The dialog is made ahead, untouched and hidden, for the page that opened
// the one before once that one has closed ("Dodaj", "Edytuj" and the view).
WindowAhead& UnitAhead()
{
    // A function-local static is made at the first call and then shared, so OpenUnitRecord and
    // WantUnitRecordAhead work with the same holder.
    static WindowAhead ahead([](wxWindow* parent) { return new TFJednostka(parent); });
    return ahead;
}
} // namespace SZK_LOCAL
} // namespace

TFJednostka::TFJednostka(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                         const wxSize& size, long)
    : BranchRecordDialog(parent, winid, _("Jednostka"), pos, size, wxDEFAULT_DIALOG_STYLE, 1,
                         _(L"Brak określenia związanej gałęzi drzewa kierunków i grup"))
{
    // Page "Dane"
    auto* dataGrid = new wxFlexGridSizer(3, 1, 0, 0);
    dataGrid->AddGrowableCol(0);
    dataGrid->AddGrowableRow(0);
    dataGrid->Add(companyPage, 1, wxEXPAND);
    dataGrid->Add(
        ChooserRow(dataPage, BranchButtonId, _(L"Związana gałąź listy kierunków"), branchText, wxTE_CHARWRAP),
        1, wxEXPAND);
    auto* bodyPanel = new wxPanel(dataPage);
    auto* bodySizer = new wxBoxSizer(wxVERTICAL);
    bodySizer->Add(ChooserRow(bodyPanel, GoverningBodyButtonId, _(L"Organ prowadzący szkołę"),
                              governingBodyText, wxTE_CHARWRAP),
                   1, wxEXPAND);
    bodyPanel->SetSizer(bodySizer);
    governingBodyText->Disable();
    dataGrid->Add(bodyPanel, 1, wxEXPAND);
    // The governing body's row is built in any case and merely hidden when the option is off, so
    // governingBodyText can be used without asking whether the option is set.
    bodyPanel->Show(ReadBoolField(SystemOptions, "WiecejOrgProwadzacych"));
    dataPage->SetSizer(dataGrid);

    // Page "Ewidencja"
    auto* registerPage = new wxPanel(notebook);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    auto label = [&](const wxString& caption, int flags)
    { grid->Add(new wxStaticText(registerPage, wxID_ANY, caption), 0, wxALIGN_RIGHT | flags); };
    // The last argument becomes the control's window name, a column name such as PARTXT4. It ties
    // the field to its value, so renaming it would break that tie.
    auto text = [&](const char* field, int length, int width, bool margin)
    {
        auto* c = new wxXmlTextCtrl(registerPage, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                    wxSize(width, -1), 0, wxDefaultValidator, field);
        c->SetMaxLength(length);
        grid->Add(c, 0, margin ? wxTOP : 0, 10);
    };
    label(_(L"Typ szkoły"), wxALIGN_BOTTOM);
    schoolType = new wxXmlComboBox(registerPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, -1),
                                   0, nullptr, wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "PARINT2");
    schoolType->SetIdList(DictionaryChoices("SZKOLA_TYP"));
    grid->Add(schoolType);
    label(_(L"Organ prowadzący ewidencję szkół"), wxALIGN_BOTTOM);
    text("PARTXT4", 200, 400, true);
    label(_("Numer ewidencyjny"), wxALIGN_CENTER_VERTICAL);
    text("PARTXT1", 100, 200, false);
    label(_(L"Uprawnienia szkoły publicznej nadał"), wxALIGN_BOTTOM);
    text("PARTXT5", 200, 400, true);
    label(_("Nr decyzji"), wxALIGN_CENTER_VERTICAL);
    text("PARTXT2", 100, 200, false);
    label(_("Data decyzji"), wxALIGN_CENTER_VERTICAL);
    auto* decisionDate = new wxXmlMaskedTextCtrl(registerPage, wxID_ANY, SessionDateFormat, wxEmptyString,
                                                 wxDefaultPosition, wxSize(150, -1));
    decisionDate->SetName("PARDT1");
    grid->Add(decisionDate);
    // Two spacers fill both cells of one row and set the dates apart. A single spacer would push
    // every following caption into the right-hand column.
    grid->Add(20, 20);
    grid->Add(20, 20);
    const wxString dateCaptions[4] = {_("Data otwarcia"), _(L"Data zamknięcia"),
                                      _(L"Data rozpoczęcia dziennika elektronicznego"),
                                      _("Data generacji dziennika elektronicznego")};
    // The order of the captions fixes the meaning of dates[]: 0 and 1 are opening and closing, 2
    // and 3 the start and generation of the electronic register. LoadUnit and BuildLinks rely on
    // these indexes. Each date may be left empty.
    for (int i = 0; i < 4; ++i)
    {
        label(dateCaptions[i], wxALIGN_CENTER_VERTICAL);
        dates[i] = new MyDatePicker(registerPage, wxID_ANY, wxDefaultDateTime, wxDefaultPosition,
                                    wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
        grid->Add(dates[i]);
    }
    auto* registerSizer = new wxBoxSizer(wxVERTICAL);
    registerSizer->Add(grid, 0, wxALL, 10);
    registerPage->SetSizer(registerSizer);

    notebook->AddPage(dataPage, _("Dane"));
    notebook->AddPage(registerPage, _("Ewidencja"));
    wxSizer* main = NotebookAndButtonPanel();
    // The choices are widened before Fit, so that the dialog is measured with their final width.
    WidenChoicesToItems(this);
    SetSizer(main);
    main->Fit(this);
    KeepNotebookPagesWhole(this, notebook);
    Layout();
    Centre(wxBOTH);

    Bind(wxEVT_BUTTON, &TFJednostka::ChooseBranch, this, BranchButtonId);
    SetSearchAccelerator(this);
}

// Fills the dialog in two steps. The links are asked for by clientId and not by the argument, so
// ReadRecord has to come first. False means that one of the two reads failed.
bool TFJednostka::LoadUnit(long id)
{
    if (!ReadRecord(id))
        return false;
    TEngineQuery links;
    if (!links.Execute(
            FormatCommand("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"%ld\" ID_ELEMENT1=\"%ld\" STATUS=\"%d\"/>",
                          UnitDatesLink, clientId, 1),
            true, false))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(links);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        long element = 0;
        rows.GetField("ID_ELEMENT2").ToLong(&element);
        // Other second elements do not belong to the dates. A text that is no number leaves
        // element at 0 and is skipped here too.
        if (element != 1 && element != 2)
            continue;
        // Link 1 fills dates[0] and dates[1], link 2 fills dates[2] and dates[3]; CZAS1 is the
        // first of the pair and CZAS2 the second.
        MyDatePicker* first = dates[element == 1 ? 0 : 2];
        MyDatePicker* second = dates[element == 1 ? 1 : 3];
        first->SetValue(ParseDate(rows.GetField("CZAS1")));
        second->SetValue(ParseDate(rows.GetField("CZAS2")));
    }
    return true;
}

void TFJednostka::ChooseBranch(wxCommandEvent&)
{
    TWyborGrupy* picker = GroupPickerInstance();
    if (!picker)
        return;
    // The picker is a shared instance that may still carry its last use, so it is reset before the
    // current branch is selected in it.
    picker->PrepareReuse();
    if (branchId != 0)
        picker->SelectGroup(branchId);
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() == wxID_OK)
        SetBranch(picker->GetSelectedId());
}

bool TFJednostka::Validate()
{
    // The base checks come first, so at most one message appears for each attempt to save.
    if (!BranchRecordDialog::Validate())
        return false;
    if (schoolType->GetSelectedId() == 0)
    {
        wxMessageBox(_(L"Brak określienia typu szkoły"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return true;
}

// The dates are replaced as a whole: the unit's old links are deleted, then both pairs are added.
// For unit 15 that is SKASUJ_LISTE with ID_ELEMENT1="15" and TYP="6", followed by DODAJ for
// elements 1 and 2. A new unit has clientId 0, so there is nothing to delete and no SKASUJ_LISTE
// is sent.
wxString TFJednostka::BuildLinks() const
{
    wxString links = "<POLACZENIE TYP_AKCJI=\"ZAPIS\">";
    if (clientId != 0)
        links += FormatCommand("<SKASUJ_LISTE ID_ELEMENT1=\"%ld\" TYP=\"%ld\"/>", clientId, UnitDatesLink);
    for (int element = 1; element <= 2; ++element)
        links += FormatCommand(
            "<DODAJ ID_ELEMENT1=\"%ld\" ID_ELEMENT2=\"%ld\" TYP=\"%ld\" CZAS1=\"%s\" CZAS2=\"%s\" />",
            clientId, static_cast<long>(element), UnitDatesLink, dates[element == 1 ? 0 : 2]->GetValueText(),
            dates[element == 1 ? 1 : 3]->GetValueText());
    return links + "</POLACZENIE>";
}

bool TFJednostka::Save()
{
    if (!Validate())
        return false;
    // The function passed last reads the unit again from the engine, which puts the stored values
    // back into the controls.
    return SendRecord("JEDNOSTKA", BuildLinks(), [this] { return LoadUnit(clientId); });
}

bool OpenUnitRecord(wxWindow* parent, long unitId, bool readOnly)
{
    return OpenCompanyRecordAhead(SZK_LOCAL::UnitAhead(), parent, 7, unitId, readOnly,
                                  &TFJednostka::LoadUnit);
}

void WantUnitRecordAhead(wxWindow* list)
{
    SZK_LOCAL::UnitAhead().Want(list);
}
} // namespace szk
