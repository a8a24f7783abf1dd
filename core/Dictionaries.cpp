#include "core/Dictionaries.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/SettingsGeneration.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include <vector>
#include <wx/accel.h>
#include <wx/ctrlsub.h>
#include <wx/window.h>

namespace szk
{
wxArrayString PupilBookList;
long SemesterSettlements = 0;

namespace
{
struct DictionariesGroup
{
    const char* group;
    bool byText; // ordered by WARTOSC_TEKST, otherwise as answered
};

const DictionariesGroup DictionariesTable[] = {
    {"INNY_DOK", false},    {"STAN_CYWILNY", false}, {"PLEC", false},      {"OBYWATELSTWO", false},
    {"WOJEWODZTWO", false}, {"ZAMIESZKANIE", false}, {"SZKOLA_TYP", true}, {"J_OBCY_ZNA", true},
    {"S_WOJSKOWA", false},  {"J_OBCY_MAT", true},    {"J_MAT_POZ", true},  {"MAT_PRZEDM", true},
    {"MAT_PRZEDD", true},   {"MAT_POZIOM", true},    {"FIRMA_TYP", true},  {"UKON_SZK", true},
    {"OHP_EGZ", false},     {"OHP_OPIN", false},     {"OHP_KONF", false},  {"OHP_KSZT", false},
    {"OHP_ZAW", true},      {"ZAWOD", true},         {"FZATRUD", true},    {"N_AWANS", true},
    {"SPRAWA_TYP", true},   {"SPRAWA_STAN", false},  {"GRUPA_TYP", true},  {"DEPOZYT_TYP", true},
};
constexpr size_t DictionariesCount = sizeof(DictionariesTable) / sizeof(DictionariesTable[0]);

wxArrayString* DictionariesLists()
{
    static wxArrayString lists[DictionariesCount];
    return lists;
}

void DictionariesAppendRow(const wxString& group, wxArrayString& list, TEngineRecordset& rows)
{
    if (rows.GetField("GRUPA") == group)
        AddChoiceItem(list, StrToLong(rows.GetField("ID_PARAMETR")), rows.GetField("WARTOSC_TEKST"));
}

namespace SZK_LOCAL
{
// The table's place of a group; -1 when it is no dictionary.
int DictionaryOf(const wxString& group)
{
    static const std::vector<wxString> names = []
    {
        std::vector<wxString> out;
        for (const DictionariesGroup& g : DictionariesTable)
            out.emplace_back(g.group);
        return out;
    }();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == group)
            return int(i);
    return -1;
}

// One walk of the rows in the order FillChoicesFromRecordset takes them, each
// row added to its group's list when that group is read in this order
// (byText): the same lists as a walk per group.
void FillDictionaries(TEngineRecordset& rows, bool byText)
{
    const wxString groupColumn("GRUPA"), idColumn("ID_PARAMETR"), textColumn("WARTOSC_TEKST");
    const auto take = [&]
    {
        const int i = DictionaryOf(rows.GetField(groupColumn));
        if (i >= 0 && DictionariesTable[i].byText == byText)
            AddChoiceItem(DictionariesLists()[i], StrToLong(rows.GetField(idColumn)),
                          rows.GetField(textColumn));
    };
    if (rows.GetSortColumn().empty() || !rows.IsSorted())
    {
        for (rows.First(); !rows.Eof(); rows.Next())
            take();
    }
    else
    {
        for (rows.FirstSorted(); !rows.EofSorted(); rows.NextSorted())
            take();
    }
}
} // namespace SZK_LOCAL
} // namespace

wxString ReadParameterText(const wxString& group, const wxString& name)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PARAMETR_DANE GRUPA=\"%s\" NAZWA=\"%s\"/>", group, name)))
        return wxString();
    return query.GetField("WARTOSC_TEKST");
}

wxString FindParameterText(const wxString& group, const wxString& name, TEngineRecordset& parameters)
{
    for (parameters.First(); !parameters.Eof(); parameters.Next())
        if (parameters.GetField("GRUPA") == group && parameters.GetField("NAZWA") == name)
            return parameters.GetField("WARTOSC_TEKST");
    return wxString();
}

long FindParameterIntOr(const wxString& group, const wxString& name, long defaultValue,
                        TEngineRecordset& parameters)
{
    for (parameters.First(); !parameters.Eof(); parameters.Next())
        if (parameters.GetField("GRUPA") == group && parameters.GetField("NAZWA") == name)
            return StrToLong(parameters.GetField("WARTOSC_INT"));
    return defaultValue;
}

void AddChoiceItem(wxArrayString& list, long id, const wxString& text)
{
    wxString item;
    item << id << '$' << text;
    list.Add(item);
}

wxString ChoiceItemIdText(const wxString& item)
{
    return item.BeforeFirst('$');
}

wxString ChoiceItemText(const wxString& item)
{
    return item.AfterFirst('$');
}

bool LoadParameterChoices(const wxString& group, const wxString& order, wxArrayString& list)
{
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\" STATUS=\"%d\" KOLEJNOSC=\"%s\"/>", group, 1, order)))
        return false;
    list.Clear();
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
        DictionariesAppendRow(group, list, rows);
    return true;
}

void FillChoicesFromRecordset(const wxString& group, wxArrayString& list, TEngineRecordset& parameters)
{
    list.Clear();
    if (parameters.GetSortColumn().empty() || !parameters.IsSorted())
    {
        for (parameters.First(); !parameters.Eof(); parameters.Next())
            DictionariesAppendRow(group, list, parameters);
    }
    else
    {
        for (parameters.FirstSorted(); !parameters.EofSorted(); parameters.NextSorted())
            DictionariesAppendRow(group, list, parameters);
    }
    list.Add("0$");
}

void FillComboFromChoices(const wxArrayString& list, wxItemContainer* combo)
{
    if (!combo)
        return;
    combo->Clear();
    wxArrayString texts;
    texts.reserve(list.size());
    for (const wxString& item : list)
        texts.Add(ChoiceItemText(item));
    if (!texts.empty())
        combo->Append(texts);
}

long ChoiceIdAt(const wxArrayString& list, int position)
{
    if (position < 0 || position >= int(list.size()))
        return 0;
    const wxString& item = list[position];
    if (ChoiceItemText(item).empty())
        return 0;
    return StrToLong(ChoiceItemIdText(item));
}

int FindChoiceIndex(const wxArrayString& list, long id)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (StrToLong(ChoiceItemIdText(list[i])) == id)
            return int(i);
    return -1;
}

wxArrayString& DictionaryChoices(const wxString& group)
{
    for (size_t i = 0; i < DictionariesCount; ++i)
        if (group == DictionariesTable[i].group)
            return DictionariesLists()[i];
    static wxArrayString none;
    none.Clear();
    return none;
}

bool LoadDictionaries()
{
    CountSettingsChange();
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" KOLEJNOSC=\"GRUPA,ID_WLASNE\" "
                          "WARUNEK_SQL=\"(GRUPA &lt;&gt; 'OPCJE' and GRUPA &lt;&gt; 'FORMA_REKLAM')\"/>",
                          1)))
        return false;
    TEngineRecordset byAnswer;
    TEngineRecordset byText;
    byAnswer.AttachQuery(query);
    byText.AttachQuery(query);
    byText.SetSort("WARTOSC_TEKST");
    for (size_t i = 0; i < DictionariesCount; ++i)
        DictionariesLists()[i].Clear();
    SZK_LOCAL::FillDictionaries(byAnswer, false);
    SZK_LOCAL::FillDictionaries(byText, true);
    for (size_t i = 0; i < DictionariesCount; ++i)
        DictionariesLists()[i].Add("0$");

    TEngineQuery schoolYear;
    schoolYear.Execute("<ROK_SZKOLNY/>");

    SchoolYear = FindParameterText("GLOBAL", "Rok_szkolny", byAnswer);
    LoadBookingDateFromTable(byAnswer);
    SemesterSettlements = FindParameterIntOr("GLOBAL", "Rozliczenia_semestr", 0, byAnswer);
    if (!ReadBoolField(SystemOptions, "TylkoKsUczniowAuto"))
        LoadPupilBookList();
    return true;
}

void LoadPupilBookList()
{
    CountSettingsChange();
    long listId = 0;
    TEngineQuery query;
    query.GetId(FormatCommand("<PARAM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\" STATUS=\"%d\"/>",
                              SessionOperator.id, 2, 1),
                listId);
    if (listId == 0)
    {
        LoadParameterChoices("KS_UCZN", "WARTOSC_TEKST", PupilBookList);
        return;
    }
    if (!query.Execute(FormatCommand("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_PARAM_LISTA=\"%ld\" "
                                     "KOLEJNOSC=\"WARTOSC_TEKST\"/>",
                                     listId)))
        return;
    PupilBookList.Clear();
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
        PupilBookList.Add(rows.GetField("ID_PARAMETR") + "$" + rows.GetField("WARTOSC_TEKST"));
}

int SearchAcceleratorKeyCode()
{
    const long key = OperatorOptions.GetFieldLong("KlawiszWyszukiwanieOsob");
    return key != 0 ? int(key) : WXK_F10;
}

void SetSearchAccelerator(wxWindow* window)
{
    wxAcceleratorEntry entry(wxACCEL_NORMAL, SearchAcceleratorKeyCode(), wxID_OK);
    window->SetAcceleratorTable(wxAcceleratorTable(1, &entry));
}

wxString FormatSchoolYear(const wxString& code)
{
    if (code.empty())
        return wxString();
    const long year = StrToLong(code.BeforeFirst('_'));
    const wxString semester = code.AfterFirst('_');
    if (semester.empty())
        return wxString::Format("%ld/%ld", year, year + 1);
    return wxString::Format("%ld/%ld semestr %d", year, year + 1, int(StrToLong(semester)));
}

wxDateTime SessionDateFromText(const wxString& text)
{
    wxDateTime date;
    if (!ParseSessionDate(date, text))
        return wxDateTime();
    return date;
}
} // namespace szk
