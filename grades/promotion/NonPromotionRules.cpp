/*
 * Translates promotion marks between stored numbers, analysis results and cell texts, and builds
 * the commands that read and save them. The functions keep no state. Saving goes back through
 * MarkOfCellText, so the texts written into cells have to match the ones it compares exactly.
 */
#include "grades/promotion/NonPromotionRules.h"

#include "core/CommandText.h"
#include "core/TPromotionAnalysis.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The register-list kind "Oceny semestralne" and an active list.
constexpr int kSemesterGradeLists = 2;
constexpr int kActiveLists = 1;
// The promotion period (PROMOCJA OKRES RODZAJ).
constexpr int kPromotionPeriodKind = 1;
} // namespace SZK_LOCAL
} // namespace

wxString MarkCellText(long mark)
{
    switch (mark)
    {
    case NonPromotionRefused:
        return "NIE";
    case NonPromotionGranted:
        return "TAK";
    default:
        return wxEmptyString;
    }
}

long MarkOfCellText(const wxString& cell)
{
    if (cell == "NIE")
        return NonPromotionRefused;
    if (cell == "TAK")
        return NonPromotionGranted;
    // An empty cell and a single blank both end up here, so the two ways of showing an undecided
    // mark are stored alike.
    return NonPromotionUndecided;
}

wxString AnalysisCellText(int result)
{
    switch (result)
    {
    case kPromotionGranted:
        return "TAK";
    case kPromotionRefused:
        return "NIE";
    default:
        return " ";
    }
}

wxString CombinedMarkCell(const wxString& before, int result)
{
    const wxString now = AnalysisCellText(result);
    // A refusal wins over everything, and a blank is never raised back to "TAK". Granted,
    // undecided, granted gives "TAK", " ", " ", and a later refusal still turns it into "NIE". The
    // first list's cell should come from AnalysisCellText, because an empty start could not become
    // "TAK".
    if (before == "NIE" || now == "NIE")
        return "NIE";
    if (before == "TAK" && now == "TAK")
        return "TAK";
    return " ";
}

wxArrayString MarkChoices()
{
    wxArrayString choices;
    choices.Add("TAK");
    choices.Add("NIE");
    choices.Add(" ");
    return choices;
}

wxString NonPromotionListCommand(long groupId)
{
    return FormatCommand("<PROMOCJA TYP_AKCJI=\"LISTA_OSOB\" ID_KATEGORIA=\"%ld\" PROMOWANI=\"0\"/>",
                         groupId);
}

wxString PromotionPeriodCommand()
{
    return FormatCommand("<PROMOCJA TYP_AKCJI=\"OKRES\" RODZAJ=\"%d\"/>", SZK_LOCAL::kPromotionPeriodKind);
}

wxString SemesterGradeListsCommand(long groupId, long periodId)
{
    return FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"%ld\" KOLEJNOSC=\"OPIS\" TYP=\"%d\" "
                         "STATUS=\"%d\" ID_OKRES=\"%ld\" CZY_PODRZEDNE=\"1\"/>",
                         groupId, SZK_LOCAL::kSemesterGradeLists, SZK_LOCAL::kActiveLists, periodId);
}

wxString NonPromotionSaveCommand(const std::vector<PupilMark>& marks, const wxString& counter)
{
    wxString text = FormatCommand("<PROMOCJA TYP_AKCJI=\"BRAK_PROMOCJI_ZAPIS\" ZMIANA_NR=\"%s\">", counter);
    // Undecided pupils are written too, with mark 0, so a cleared cell is sent as a value instead
    // of being left out.
    for (const PupilMark& m : marks)
        text += FormatCommand("<KLIENT ID_KLIENT=\"%ld\" BRAK_PROMOCJI=\"%ld\"/>", m.clientId,
                              MarkOfCellText(m.cell));
    return text + "</PROMOCJA>";
}
} // namespace szk
