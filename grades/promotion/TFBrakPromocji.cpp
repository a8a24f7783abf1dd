/*
 * Lets the user mark which pupils of a group are not promoted, by hand or from their grade lists,
 * and saves all marks in one command. The constructor lays out an empty grid; SetGroup then loads
 * the pupils, the period and the change counter that the other methods rely on, so it must succeed
 * first. Grid row r and pupilIds[r] stand for the same pupil throughout, which is how an analysis
 * finds its row and how Save finds its pupil. FillFromGrades collects texts through FillFromPeriod
 * and FillFromList in a map keyed by row, and changes the grid only when the reading is done.
 */
#include "grades/promotion/TFBrakPromocji.h"
#include "grades/grid/TGradeChoiceEditor.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TPromotionAnalysis.h"
#include "core/TextHelpers.h"
#include "grades/promotion/NonPromotionRules.h"

#include <algorithm>
#include <map>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The subject list of a grade list (its kind 5).
constexpr int kGradeListSubjects = 5;

// Runs a read command and attaches its result to rows. On failure rows stays untouched, so callers
// can chain calls with || and stop at the first that fails.
bool Table(TEngineQuery& query, const wxString& command, TEngineRecordset& rows)
{
    if (!query.Execute(command, true, false))
        return false;
    rows.AttachQuery(query);
    return true;
}
} // namespace SZK_LOCAL
} // namespace

// The option is read once here and fixes the number of columns: 3 when repetition is not kept,
// otherwise 5. SetGroup goes by the grid's column count and not by the option, so the two cannot
// disagree.
TFBrakPromocji::TFBrakPromocji(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title.empty() ? _(L"Promocja uczniów") : title, pos, size, style),
      repetitionNotKept(ReadBoolField(SystemOptions, "BrakEwidencjiPowtarzania"))
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    box->Add(new wxButton(box->GetStaticBox(), FillButtonId, _(L"Wypełnij według ocen")), 0, wxALL, 5);
    grid = new wxGrid(box->GetStaticBox(), wxID_ANY);
    // The grid needs its table before anything can be appended to it. Columns are added further
    // down, rows by SetGroup.
    grid->CreateGrid(0, 0);
    grid->SetRowLabelSize(30);
    grid->SetDefaultRowSize(20);
    grid->DisableDragRowSize();
    grid->SetDefaultCellBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    grid->SetLabelFont(*wxNORMAL_FONT);
    // Typed keys pick the mark they begin; a cell left without a pick keeps
    // its own (the list's editor is shared by the column's cells).
    grid->SetDefaultEditor(new TGradeChoiceEditor(MarkChoices()));
    grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    struct ColumnSpec
    {
        const wchar_t* label;
        int width;
    };
    // The entries stand in the order of the Column enum, because the loop uses their index as the
    // column number. The two repetition columns come last, so a count of 3 drops just those.
    const ColumnSpec columns[] = {{L"Promocja", 60},
                                  {L"Nazwisko i imię", 200},
                                  {L"PESEL", 130},
                                  {L"Zgoda-powtarzanie", 130},
                                  {L"Powtarza bieżący okres", 130}};
    const int count = repetitionNotKept ? 3 : 5;
    grid->AppendCols(count);
    // Each header shown whole, in the font and at the height the labels take.
    wxClientDC measure(grid->GetGridColLabelWindow());
    measure.SetFont(grid->GetLabelFont());
    constexpr int kLabelPadding = 12;
    // Half the padding goes on the height: a 16-pixel font gives 22, while a 12-pixel one gives 18
    // and is raised to 20.
    grid->SetColLabelSize(std::max(20, measure.GetCharHeight() + kLabelPadding / 2));
    for (int c = 0; c < count; ++c)
    {
        // The table holds untranslated literals, so they are looked up here, and the width is
        // measured on the translated text. With a set width of 130, a label of 150 pixels gets
        // 162, and one of 50 keeps 130.
        const wxString label = wxGetTranslation(columns[c].label);
        grid->SetColLabelValue(c, label);
        grid->SetColSize(c, std::max(columns[c].width, measure.GetTextExtent(label).x + kLabelPadding));
    }
    box->Add(grid, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Zapisz")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(box, 1, wxEXPAND | wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(main);
    SetSize(wxSize(640, 480));
    Centre(wxBOTH);
    SetSearchAccelerator(this);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { FillFromGrades(); }, FillButtonId);
    // The handler does not skip the event, so wxDialog's own OK handling does not run and the
    // dialog stays open when Save fails. Cancel has no handler here and is left to wxDialog.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
}

// Call this once per dialog, before it is shown: rows and pupilIds are only appended to, never
// cleared. An empty list is reported to the user and gives false, like a failed command.
bool TFBrakPromocji::SetGroup(long id)
{
    groupId = id;
    TEngineQuery query;
    if (!query.Execute(NonPromotionListCommand(groupId), true, false))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    if (rows.GetRowCount() == 0)
    {
        wxMessageBox(_(L"Lista osób, dla których możliwy jest zapis braku promocji, jest pusta.\nZ listy są "
                       L"wyłączone osoby, dla których promocja była już wykonana."),
                     _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // ColumnRepeats is 4, so the repetition cells are filled only in a grid of 5 columns; with 3
    // they do not exist.
    const bool withRepetition = grid->GetNumberCols() > ColumnRepeats;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        // Each row overwrites the counter, so the last row's value is the one Save sends back.
        counter = rows.GetField("ZMIANA_NR");
        const int row = grid->GetNumberRows();
        grid->AppendRows(1);
        // Pushed in step with AppendRows, which keeps the index in pupilIds equal to the grid row.
        pupilIds.push_back(StrToLongOrZero(rows.GetField("ID_KLIENT")));
        grid->SetCellValue(row, ColumnPromotion,
                           MarkCellText(StrToLongOrZero(rows.GetField("BRAK_PROMOCJI"))));
        grid->SetCellValue(row, ColumnName, rows.GetField("NAZWISKO") + " " + rows.GetField("IMIE"));
        grid->SetCellAlignment(row, ColumnName, wxALIGN_LEFT, wxALIGN_CENTRE);
        grid->SetCellValue(row, ColumnPesel, rows.GetField("PESEL"));
        if (withRepetition)
        {
            grid->SetCellValue(row, ColumnConsent,
                               StrToLongOrZero(rows.GetField("ZGODA_POWTARZANIE")) != 0 ? "TAK" : "NIE");
            grid->SetCellValue(row, ColumnRepeats,
                               StrToLongOrZero(rows.GetField("POWTARZA_ROK")) != 0 ? "TAK" : "NIE");
        }
        // Starting at ColumnName leaves the promotion mark as the only cell the user can edit.
        for (int c = ColumnName; c < grid->GetNumberCols(); ++c)
            grid->SetReadOnly(row, c);
    }
    TEngineQuery period;
    // The rows are already in the grid at this point, so false tells the caller not to show the
    // dialog, not that nothing was changed.
    if (!period.Execute(PromotionPeriodCommand(), true, false))
        return false;
    periodId = period.GetFieldLongOrZero("ID_OKRES");
    return true;
}

// Finds the subject list that goes with the register list, reads four tables and analyses the
// pupils who are also in the grid. Cells are written only after the last read, so a false result
// means this list has added nothing to them.
bool TFBrakPromocji::FillFromList(long registerListId, long listPeriod, std::map<int, wxString>& cells)
{
    long subjectListId = 0;
    TEngineQuery idQuery;
    if (!idQuery.GetId(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\" ID_OKRES=\"%ld\"/>",
                          registerListId, SZK_LOCAL::kGradeListSubjects, listPeriod),
            subjectListId, true, false))
        return false;
    // The query itself succeeded but found no subject list. Without one there is nothing to
    // analyse the grades against, so the filling stops with a message.
    if (subjectListId == 0)
    {
        wxMessageBox(_(L"Błąd określenia listy przedmiotów"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    TEngineQuery header;
    if (!header.Execute(
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\" />", subjectListId), true,
            false))
        return false;
    const long overallAttendance = header.GetFieldLongOrZero("PARINT1");
    TEngineQuery subjectsQuery, pupilsQuery, summaryQuery, gradesQuery;
    TEngineRecordset subjects, pupils, summary, grades;
    // The || chain stops at the first failed command, and the remaining ones are not sent.
    if (!SZK_LOCAL::Table(
            subjectsQuery,
            FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>",
                          subjectListId),
            subjects) ||
        !SZK_LOCAL::Table(
            pupilsQuery,
            FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"%ld\"/>", registerListId),
            pupils) ||
        !SZK_LOCAL::Table(
            summaryQuery,
            FormatCommand("<OCENA_LISTA TYP_AKCJI=\"LISTA_ROZW\" ID_KL_LISTA=\"%ld\"/>", registerListId),
            summary) ||
        !SZK_LOCAL::Table(
            gradesQuery,
            FormatCommand("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"%ld\"/>", registerListId), grades))
        return false;
    // The plan is the same for the whole list, so it is built once, before the loop over the
    // pupils.
    const TPromotionAnalysis::Subjects subjectPlan = TPromotionAnalysis::ReadSubjects(subjects);
    for (pupils.First(); !pupils.Eof(); pupils.Next())
    {
        const long pupil = StrToLongOrZero(pupils.GetField("ID_KLIENT"));
        // The position found is also the grid row: with pupilIds 12, 40, 7, pupil 40 belongs to
        // row 1. Pupils of the list who have no row in the grid are passed over.
        const auto at = std::find(pupilIds.begin(), pupilIds.end(), pupil);
        if (at == pupilIds.end())
            continue;
        TPromotionAnalysis analysis;
        const int result = analysis.Analyse(pupil, overallAttendance, subjectPlan, grades, &summary);
        const int row = int(at - pupilIds.begin());
        // The first list that reaches a row sets its text; a later one is combined with what is
        // there, so a pupil on two lists still gets a single cell.
        const auto kept = cells.find(row);
        cells[row] = kept == cells.end() ? AnalysisCellText(result) : CombinedMarkCell(kept->second, result);
    }
    return true;
}

// Stops at the first list that fails. Cells may then hold results of the lists before it, so the
// caller must discard them. A period without lists gives true and leaves cells as they were.
bool TFBrakPromocji::FillFromPeriod(long listPeriod, std::map<int, wxString>& cells)
{
    TEngineQuery query;
    if (!query.Execute(SemesterGradeListsCommand(groupId, listPeriod), true, false))
        return false;
    TEngineRecordset lists;
    lists.AttachQuery(query);
    for (lists.First(); !lists.Eof(); lists.Next())
        if (!FillFromList(StrToLongOrZero(lists.GetField("ID_KL_LISTA")), listPeriod, cells))
            return false;
    return true;
}

// Reads the promotion period first and turns to the group's current period only if that gave no
// cell at all; a single cell is enough to rule out the second read. Rows that get no cell keep the
// mark they had.
void TFBrakPromocji::FillFromGrades()
{
    // Every list is read before a mark changes: a failed command changes none.
    std::map<int, wxString> cells;
    if (!FillFromPeriod(periodId, cells))
        return;
    // Before the promotion period has lists (a semester's promotion, or the
    // autumn), those of the period in force for the group are read.
    long readPeriod = periodId;
    // Zero here means that the first read was enough. A current period equal to periodId is not
    // read again either, as it would repeat the same empty search.
    const long current = cells.empty() ? GetCurrentSchoolPeriod(groupId) : 0;
    if (current != 0 && current != periodId)
    {
        if (!FillFromPeriod(current, cells))
            return;
        readPeriod = current;
    }
    if (cells.empty())
    {
        // The condition repeats the one for the second read, so the message names both periods
        // just when both were searched.
        const wxString periods =
            current != 0 && current != periodId
                ? wxString::Format(_(L"w okresie promocji (%s) ani w okresie bieżącym (%s)"),
                                   FormatSchoolPeriod(periodId), FormatSchoolPeriod(current))
                : wxString::Format(_(L"w okresie promocji (%s)"), FormatSchoolPeriod(periodId));
        wxMessageBox(wxString::Format(_(L"Grupa nie ma %s list ocen z ocenami jej uczniów: nie ma według "
                                        L"czego wypełnić listy."),
                                      periods),
                     _("Informacja"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    int granted = 0, refused = 0, open = 0;
    {
        // Holds back repainting until the block ends, so the grid is redrawn once and before the
        // message box opens.
        wxGridUpdateLocker batch(grid);
        for (const auto& [row, text] : cells)
        {
            grid->SetCellValue(row, ColumnPromotion, text);
            // The conditional picks one of the three counters and ++ raises it. Any text other
            // than TAK or NIE counts as open, so TAK, NIE, TAK and an empty text give 2, 1 and 1.
            ++(text == "TAK" ? granted : text == "NIE" ? refused : open);
        }
    }
    wxMessageBox(wxString::Format(_(L"Wypełniono według ocen; osoby: %d:\npromocja - %d,\nbrak promocji - %d,"
                                    L"\nnie rozstrzygnięto - %d.\nListy ocen okresu: %s."),
                                  int(cells.size()), granted, refused, open, FormatSchoolPeriod(readPeriod)),
                 _("Informacja"), wxOK | wxICON_INFORMATION, this);
}

// Sends the mark of each row, changed or not, together with the counter read by SetGroup. If the
// write fails, the dialog stays open with the marks still in the grid.
bool TFBrakPromocji::Save()
{
    // A cell still being edited has its new value only in the editor; without this step
    // GetCellValue would return the old one.
    if (grid->IsCellEditControlEnabled())
        grid->SaveEditControlValue();
    std::vector<PupilMark> marks;
    for (int row = 0; row < grid->GetNumberRows() && row < int(pupilIds.size()); ++row)
        marks.push_back({pupilIds[row], grid->GetCellValue(row, ColumnPromotion)});
    TEngineQuery query;
    if (!query.ExecuteWrite(NonPromotionSaveCommand(marks, counter), true, false))
        return false;
    EndDialogWith(*this, wxID_OK);
    return true;
}
} // namespace szk
