/*
 * Fills a list page with one row per pupil of a group's class lists, each holding the outcome of a
 * promotion analysis. The constructor builds the controls and the columns; Load then fetches the
 * period, walks the class lists and lets AddClassList append rows to the table in memory. The
 * recordset over that table is handed to the list once every class list has been read, so a failed
 * command leaves the list without it. The filter choice works on those finished rows through a
 * column and value text, and opening a pupil goes through a hook with the id of the selected row.
 */
#include "reports/promotion/TPRapPromocja.h"

#include "controls/ListModelExports.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "core/TPromotionAnalysis.h"
#include "core/TextHelpers.h"
#include "forms/PupilGradesViewerHook.h"
#include "lists/TListaToolBar.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
// Lets wxWidgets create the page from its class name, for which the class must keep a default
// constructor.
wxIMPLEMENT_DYNAMIC_CLASS(TPRapPromocja, TPAuiLista);

namespace
{
namespace SZK_LOCAL
{
constexpr int kPeriodButtonId = 26;
constexpr int kFilterId = 4;
// Added to idBase, which the constructor sets to kPageId whatever id it was given: 15100 + 7 makes
// 15107 the id of the list control.
constexpr int kListOffset = 7;
// Class lists of the grade kind, active; the subject list of a class list.
constexpr int kGradeClassList = 2;
constexpr int kActive = 1;
constexpr int kClassSubjectList = 5;

// Ties a combo box entry to the text handed to the list as its row filter. The caption is kept
// untranslated and is translated when GetColumns fills the combo box.
struct FilterRow
{
    const wchar_t* caption;
    int id;
    const char* rowFilter;
};
// Column names and the values TAK and NIE must stay the ones AddClassList writes into the cells,
// or a choice would find no rows. The order here is the order of the entries in the combo box.
constexpr FilterRow kFilters[] = {
    {L"Termin dodatkowy", TPRapPromocja::FilterAdditionalTerm, "TERMIN_DOD:TAK"},
    {L"Poprawa", TPRapPromocja::FilterResit, "POPRAWA:TAK"},
    {L"Niepełne dane", TPRapPromocja::FilterIncomplete, "ZALICZENIE:"},
    {L"Jest zaliczenie", TPRapPromocja::FilterPassed, "ZALICZENIE:TAK"},
    {L"Brak zaliczenia", TPRapPromocja::FilterNotPassed, "ZALICZENIE:NIE"},
    {L"Wszyscy", TPRapPromocja::FilterAll, ""},
};
} // namespace SZK_LOCAL
} // namespace

// Creates no controls, so Load and GetColumns need a page made by the other constructor. The
// recordset is given the raw pointer of the table, which works because table is declared before
// rows in the class and is therefore initialised first.
TPRapPromocja::TPRapPromocja() : table(std::make_unique<TXmlTable>()), rows(table.get()) {}

TPRapPromocja::TPRapPromocja(wxWindow* parent, MainWindowHost* host, wxWindowID id)
    : TPAuiLista(parent, id), host(host), table(std::make_unique<TXmlTable>()), rows(table.get())
{
    idBase = kPageId;
    toolbar = new TListaToolBar(this);
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    periodButton = new wxButton(box->GetStaticBox(), SZK_LOCAL::kPeriodButtonId, _(L"Okres szkolny"));
    periodField = new wxTextCtrl(box->GetStaticBox(), wxID_ANY);
    periodField->SetMinSize(wxSize(300, -1));
    periodField->Disable();
    filterChoice =
        new wxComboBoxId(box->GetStaticBox(), SZK_LOCAL::kFilterId, wxEmptyString, wxDefaultPosition,
                         wxSize(300, -1), 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    filterChoice->SetName("comboBox");
    filterChoice->SetMinSize(wxSize(300, -1));
    box->Add(periodButton, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(periodField, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 20);
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, _(L"Filtr")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
             5);
    box->Add(filterChoice, 0, wxALIGN_CENTER_VERTICAL);
    list = new wxXmlVirtListCtrl(this, idBase + SZK_LOCAL::kListOffset, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    list->SetMinSize(wxSize(640, 480));
    // Rows count from 0, so row 2 is the list: it takes the spare height while the tool bar and
    // the box keep theirs.
    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(2);
    grid->Add(toolbar, 0, wxEXPAND);
    grid->Add(box, 0, wxEXPAND);
    grid->Add(list, 1, wxEXPAND);
    SetSizer(grid);
    // Has to follow the creation of the controls, as it uses the button, the combo box, the tool
    // bar and the list. The class name spells out that no override in a derived class is reached
    // from a constructor.
    TPRapPromocja::GetColumns();
    BindCommands();
    filterChoice->Bind(wxEVT_COMBOBOX,
                       [this](wxCommandEvent&) { ApplyFilter(filterChoice->GetSelectedId()); });
}

// Members are destroyed in reverse order of declaration, so rows goes before the table it points
// to.
TPRapPromocja::~TPRapPromocja() = default;

void TPRapPromocja::GetColumns()
{
    // The period is the group's current one; no other is offered.
    periodButton->Disable();
    // Emptied first, so that a repeated call does not list the choices twice.
    filterChoice->Clear();
    for (const SZK_LOCAL::FilterRow& f : SZK_LOCAL::kFilters)
        filterChoice->AppendWithId(wxGetTranslation(f.caption), f.id);
    toolbar->ShowAddTool(false, wxEmptyString);
    toolbar->ShowEditTool(false, wxEmptyString);
    toolbar->ShowDeleteTool(false, wxEmptyString);
    toolbar->ShowTool(true, ListToolPreview, "pics\\viewmag.png", _(L"Podgląd danych"));
    toolbar->Realize();
    list->SetColumns("NAZWISKO_IMIE,ZALICZENIE,TERMIN_DOD,POPRAWA,OPIS");
    list->SetColumnWidths("NAZWISKO_IMIE:250,ZALICZENIE:100,TERMIN_DOD:100,POPRAWA:100,OPIS:250");
    list->SetColumnCaptions(_(L"NAZWISKO_IMIE:Nazwisko i imię,ZALICZENIE:Zaliczenie,TERMIN_DOD:Termin "
                              L"dodatkowy,POPRAWA:Poprawa,OPIS:Opis"));
    // The two id columns are in the table but not among the columns shown; ID_OCENA_LISTA is the
    // key by which Load attaches the rows to the list.
    table->AddColumn("ID_KLIENT", 3);
    table->AddColumn("ID_OCENA_LISTA", 3);
    for (const char* column : {"NAZWISKO_IMIE", "ZALICZENIE", "TERMIN_DOD", "POPRAWA", "OPIS"})
        table->AddColumn(column, 1);
    rows.Attach(table.get());
    rows.SetSort(wxEmptyString);
}

// Meant to be called once for a page: rows are appended and nothing here empties the table first.
// When it returns false after some class lists were read, their rows are in the table but the list
// has not been attached to them.
bool TPRapPromocja::Load(long group)
{
    groupId = group;
    TEngineQuery period;
    if (!period.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", groupId), true,
                        false))
        return false;
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    periodField->ChangeValue(period.GetField("OPIS"));
    // Needed before LoadClassLists, since its command and the one in AddClassList both carry the
    // period.
    periodId = period.GetFieldLong("ID_OKRES");
    if (!LoadClassLists())
        return false;
    list->AttachTableWithKey(&rows, "ID_OCENA_LISTA");
    return true;
}

bool TPRapPromocja::LoadClassLists()
{
    TEngineQuery lists;
    if (!lists.Execute(FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"%ld\" KOLEJNOSC=\"OPIS\" "
                                     "TYP=\"%d\" STATUS=\"%d\" ID_OKRES=\"%ld\" CZY_PODRZEDNE=\"1\"/>",
                                     groupId, SZK_LOCAL::kGradeClassList, SZK_LOCAL::kActive, periodId),
                       true, false))
        return false;
    TEngineRecordset classLists;
    classLists.AttachQuery(lists);
    // A group without class lists passes through with no rows and still counts as loaded; the
    // first class list that fails ends the whole load.
    for (classLists.First(); !classLists.Eof(); classLists.Next())
    {
        if (!AddClassList(StrToLong(classLists.GetField("ID_KL_LISTA"))))
            return false;
    }
    return true;
}

bool TPRapPromocja::AddClassList(long classListId)
{
    TEngineQuery q;
    long subjectListId = 0;
    if (!q.GetId(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\" ID_OKRES=\"%ld\"/>",
                          classListId, SZK_LOCAL::kClassSubjectList, periodId),
            subjectListId, true, false))
        return false;
    // The command succeeded here but found no subject list, so no failed command has shown a
    // message; this one keeps to the rule that Load returns false with the operator told.
    if (subjectListId == 0)
    {
        wxMessageBox(_(L"Błąd określenia listy przedmiotów"), _(L"Błąd"), wxOK | wxICON_ERROR, this);
        return false;
    }
    if (!q.Execute(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\" />", subjectListId), true,
            false))
        return false;
    const long overallAttendance = q.GetFieldLongOrZero("PARINT1");

    // The four answers are fetched once for the class list and shared by its pupils, so the number
    // of commands does not grow with the number of pupils. The chain stops at the first one that
    // fails.
    TEngineQuery subjectsAnswer, pupilsAnswer, summaryAnswer, gradesAnswer;
    if (!subjectsAnswer.Execute(FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" "
                                              "ID_PRZEDM_LISTA=\"%ld\"/>",
                                              subjectListId),
                                true, false) ||
        !pupilsAnswer.Execute(
            FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"%ld\"/>", classListId), true,
            false) ||
        !summaryAnswer.Execute(
            FormatCommand("<OCENA_LISTA TYP_AKCJI=\"LISTA_ROZW\" ID_KL_LISTA=\"%ld\"/>", classListId), true,
            false) ||
        !gradesAnswer.Execute(
            FormatCommand("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"%ld\"/>", classListId), true,
            false))
        return false;
    TEngineRecordset subjects, pupils, summary, grades;
    subjects.AttachQuery(subjectsAnswer);
    pupils.AttachQuery(pupilsAnswer);
    summary.AttachQuery(summaryAnswer);
    summary.SetSort(wxEmptyString);
    grades.AttachQuery(gradesAnswer);

    const TPromotionAnalysis::Subjects subjectPlan = TPromotionAnalysis::ReadSubjects(subjects);
    for (pupils.First(); !pupils.Eof(); pupils.Next())
    {
        const long pupilId = StrToLong(pupils.GetField("ID_KLIENT"));
        // A new object for each pupil, so that counts of one do not run into the next.
        TPromotionAnalysis analysis;
        const int result = analysis.Analyse(pupilId, overallAttendance, subjectPlan, grades, &summary);
        wxXmlNode* row = rows.AppendRow();
        rows.SetField(row, "ID_KLIENT", wxString::Format("%ld", pupilId));
        rows.SetField(row, "NAZWISKO_IMIE",
                      wxString::Format("%s %s", pupils.GetField("NAZWISKO"), pupils.GetField("IMIE")));
        rows.SetField(row, "ID_OCENA_LISTA", wxString::Format("%ld", analysis.gradeLineId));
        // Any other result leaves ZALICZENIE unset. A refused pupil with failCount 2, for example,
        // gets NIE here, TAK in POPRAWA and a text in OPIS.
        if (result == kPromotionGranted)
            rows.SetField(row, "ZALICZENIE", "TAK");
        if (result == kPromotionRefused)
            rows.SetField(row, "ZALICZENIE", "NIE");
        if (analysis.additionalTermCount > 0)
            rows.SetField(row, "TERMIN_DOD", "TAK");
        // One or two failed subjects set the mark; 0 and 3 or more leave the cell unset.
        if (analysis.failCount == 1 || analysis.failCount == 2)
            rows.SetField(row, "POPRAWA", "TAK");
        if (result == kPromotionRefused || result == kPromotionUndecided || result == kPromotionConditional)
            rows.SetField(row, "OPIS", PromotionStateText(analysis.state));
    }
    return true;
}

// The id is looked up in kFilters: 2, FilterResit, sets POPRAWA:TAK. An id that is not there
// leaves the former filter in place, and the list is refreshed all the same.
void TPRapPromocja::ApplyFilter(int filter)
{
    for (const SZK_LOCAL::FilterRow& f : SZK_LOCAL::kFilters)
    {
        if (f.id == filter)
            list->SetRowFilter(f.rowFilter);
    }
    list->RefreshRows(false);
}

void TPRapPromocja::View()
{
    // The hook may be empty, and then opening a pupil does nothing. Otherwise it gets the selected
    // id, and the list is redrawn when it returns true.
    if (!PupilGradesViewerHook())
        return;
    // The row keeps the analysis made when the page was opened.
    if (PupilGradesViewerHook()(this, list->GetSelectedId()))
        list->RefreshRows(false);
}

wxString TPRapPromocja::GetText()
{
    return ListModelCsv(list->GetModel());
}

bool TPRapPromocja::SetHtml(const wxString& html)
{
    // Handed back by the host while it shows the text (this page is its
    // current one): false, and the host shows it in its first page.
    if (!host || handingOn)
        return false;
    // The host may call SetHtml on this page again from inside ShowHtml; the flag makes that inner
    // call return false instead of going round in a circle.
    handingOn = true;
    host->ShowHtml(html);
    handingOn = false;
    return true;
}
} // namespace szk
