/*
 * Reads small records through engine queries and keeps them as plain fields, or as lists for a
 * choice control. Each class owns one request, and a recordset attached to it reads from that
 * request's answer, so after the request runs again the rows need a new AttachQuery before use. A
 * branch choice is loaded from category to branch to rows, then through the mask filter into the
 * control. An operator's branches come from up to three queries, tried in turn until one has rows.
 */
#include "core/SharedQueries.h"
#include "core/CategoryLists.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/MainBranches.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include <wx/arrstr.h>
#include <wx/ctrlsub.h>
#include <wx/filefn.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>
#include <wx/window.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const char* const SharedQueriesGroupCommand = "<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>";
const char* const SharedQueriesClientCommand = "<KLIENT_DANE ID_KLIENT=\"%ld\"/>";

// ID_KATEGORIA of the client's record; false when the read fails.
bool ClientCategory(long clientId, long& categoryId)
{
    // The query is local, so looking up the client leaves the caller's own request and its answer
    // alone; categoryId is written only on success.
    TEngineQuery query;
    if (!query.Execute(FormatCommand(SharedQueriesClientCommand, clientId), true, false))
        return false;
    categoryId = query.GetFieldLong("ID_KATEGORIA");
    return true;
}
} // namespace SZK_LOCAL
} // namespace

// ---- TGroupInfo

TGroupInfo::TGroupInfo() : request(std::make_unique<TEngineQuery>()) {}

TGroupInfo::~TGroupInfo() = default;

// The fields are filled only after the command succeeds, so a failed load leaves those of the
// group loaded before.
bool TGroupInfo::Load(long categoryId)
{
    command = FormatCommand(SZK_LOCAL::SharedQueriesGroupCommand, categoryId);
    if (!request->Execute(command, true, false))
        return false;
    id = categoryId;
    branchId = request->GetFieldLong("GALAZ");
    name = request->GetField("NAZWA");
    fullName = request->GetField("PELNA_NAZWA");
    path = request->GetField("SCIEZKA");
    registerSymbol = request->GetField("SYMBOL_KS");
    studyLength = request->GetFieldLong("DLUGOSC_NAUKI");
    studyUnit = request->GetField("JEDNOSTKA_NAUKI");
    yearOrSemester = request->GetFieldLong("ROK_SEMESTR");
    pupilLimit = request->GetFieldLong("ILOSC_NADRZEDNE");
    limitHolder = request->GetFieldLong("ILOSC_NADRZ_GRUPA");
    // Both kinds are worked out from the path, so it has to be read first.
    schoolKind = SchoolKindFromGroupType(path);
    personKind = GroupPathPersonKind(categoryId, path);
    return true;
}

bool TGroupInfo::LoadForClient(long clientId)
{
    long categoryId = 0;
    if (!SZK_LOCAL::ClientCategory(clientId, categoryId))
        return false;
    return Load(categoryId);
}

// Needs a path and id from an earlier Load. The request is used again here, which replaces the
// group's answer; the fields were copied out of it before.
bool TGroupInfo::CheckCapacity()
{
    const wxString upperPath = StrToUpper(path);
    command =
        FormatCommand("<PARAMETR_LISTA STATUS=\"%d\" GRUPA=\"MAX_IL_UCZ\" KOLEJNOSC=\"ID_WLASNE\"/>", 1);
    if (!request->Execute(command, true, false))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(*request);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        const wxString mask = StrToUpper(rows.GetField("WARTOSC_TEKST"));
        const long limit = StrToLong(rows.GetField("WARTOSC_INT"));
        // The first row with a positive limit and a matching mask wins, in the order the command
        // asks for. Both sides are in upper case, so a mask "Szkola*" fits the path "szkola/1a".
        // The false lets wildcards match a leading dot too.
        if (limit > 0 && wxMatchWild(mask, upperPath, false))
        {
            pupilLimit = limit;
            limitHolder = id;
            return true;
        }
    }
    // With no matching row the limit and its holder stay as Load read them.
    return true;
}

// ---- TAccommodationInfo

TAccommodationInfo::TAccommodationInfo() : request(std::make_unique<TEngineQuery>()) {}

TAccommodationInfo::~TAccommodationInfo() = default;

bool TAccommodationInfo::Load(long placeId)
{
    // A place is read with the same command as a group; only the fields kept differ.
    command = FormatCommand(SZK_LOCAL::SharedQueriesGroupCommand, placeId);
    if (!request->Execute(command, true, false))
        return false;
    id = placeId;
    branchId = request->GetFieldLong("GALAZ");
    name = request->GetField("NAZWA");
    fullName = request->GetField("PELNA_NAZWA");
    path = request->GetField("SCIEZKA");
    pupilLimit = request->GetFieldLong("ILOSC_NADRZEDNE");
    limitHolder = request->GetFieldLong("ILOSC_NADRZ_GRUPA");
    return true;
}

bool TAccommodationInfo::LoadForClient(long clientId)
{
    long categoryId = 0;
    if (!SZK_LOCAL::ClientCategory(clientId, categoryId))
        return false;
    return Load(categoryId);
}

// ---- TBranchParamChoice

TBranchParamChoice::TBranchParamChoice()
    : rows(std::make_unique<TEngineRecordset>()), request(std::make_unique<TEngineQuery>())
{
}

TBranchParamChoice::~TBranchParamChoice() = default;

// Runs the whole sequence: read the rows, filter them, refill the control. Filter has to come
// before RefillControl, which shows the texts Filter leaves.
void TBranchParamChoice::Load(long newBranchId, long mask)
{
    // The same branch keeps its list and choice; one that offered nothing is
    // read again, so the trades assigned to it meanwhile come.
    if (newBranchId == branchId && (branchId == 0 || !texts.empty()))
        return;
    if (!LoadList(newBranchId))
    {
        // The rows still hold the previous branch: show nothing rather than
        // its entries, and ask again next time.
        Clear();
        return;
    }
    Filter(mask);
    RefillControl();
}

bool TBranchParamChoice::LoadList(long newBranchId)
{
    // Zero means the branch already held: with branch 5 loaded, LoadList(0) reads the list of 5
    // again. The new id is stored before the request runs, so after a failure it no longer matches
    // the rows, and Load clears it.
    if (newBranchId != 0)
        branchId = newBranchId;
    if (branchId == 0)
    {
        // Reached only by a direct call, since Load returns early for 0 when no branch is held.
        Clear();
        return true;
    }
    command = FormatCommand("<PARAM_LISTA TYP_AKCJI=\"LISTA_PARAMETROW\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>",
                            branchId, 8);
    if (!request->Execute(command, true, false))
        return false;
    rows->AttachQuery(*request);
    return true;
}

// Works on the rows already read, so another mask needs no new request. The three lists grow
// together and share one index, which is also the entry's position in the control; call
// RefillControl afterwards, or a selection there may point at a different id.
void TBranchParamChoice::Filter(long mask)
{
    texts.clear();
    ids.clear();
    choiceItems.clear();
    for (rows->First(); !rows->Eof(); rows->Next())
    {
        // With mask 7 a value of 4 is kept (4 & 7 = 4) and a value of 8 is skipped (8 & 7 = 0).
        if ((StrToLongOrZero(rows->GetField("PAR_WARTOSC_INT")) & mask) == 0)
            continue;
        const wxString text = rows->GetField("WARTOSC_TEKST");
        const long entryId = StrToLong(rows->GetField("ID_PARAMETR"));
        texts.push_back(text);
        ids.push_back(entryId);
        choiceItems.push_back(wxString::Format("%ld$%s", entryId, text));
    }
}

void TBranchParamChoice::RefillControl()
{
    if (!control)
        return;
    control->Clear();
    wxWindow* window = dynamic_cast<wxWindow*>(control);
    // An empty list leaves the control disabled; the next refill with entries enables it again.
    if (texts.empty())
    {
        if (window)
            window->Disable();
        return;
    }
    if (window)
        window->Enable();
    wxArrayString items;
    for (const wxString& text : texts)
        items.Add(text);
    control->Append(items);
}

// Drops the branch and its entries but keeps categoryId, which SetCategory manages itself. With
// the branch at 0, the next Load of any branch reads its list anew.
void TBranchParamChoice::Clear()
{
    branchId = 0;
    texts.clear();
    ids.clear();
    choiceItems.clear();
    RefillControl();
}

void TBranchParamChoice::SetCategory(long newCategoryId)
{
    if (newCategoryId == categoryId)
        return;
    if (newCategoryId == 0)
    {
        categoryId = 0;
        Clear();
        return;
    }
    // A request of its own: the rows point into the list's answer.
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", newCategoryId), true, false))
        return;
    // Stored only after the category was read, so when that read fails the old category and list
    // stay and the same category can be asked for again.
    categoryId = newCategoryId;
    Load(query.GetFieldLong("GALAZ"), 7);
}

long TBranchParamChoice::GetSelectedId() const
{
    if (!control)
        return 0;
    const int selection = control->GetSelection();
    // The control may hold a different number of items than ids, for example after Filter without
    // a refill, so the index is checked against the list as well.
    if (selection == wxNOT_FOUND || size_t(selection) >= ids.size())
        return 0;
    return ids[size_t(selection)];
}

wxString TBranchParamChoice::GetAttribute(const wxString& attributeName) const
{
    if (!control)
        return wxString();
    const int selection = control->GetSelection();
    if (selection == wxNOT_FOUND || size_t(selection) >= ids.size())
        return wxString();
    return FormatCommand(" %s=\"%ld\"", attributeName, ids[size_t(selection)]);
}

// ---- TOperatorBranches

TOperatorBranches::TOperatorBranches()
    : rows(std::make_unique<TEngineRecordset>()), request(std::make_unique<TEngineQuery>())
{
}

TOperatorBranches::~TOperatorBranches() = default;

// Asks for the operator's own branches, then the active main branches, then the main branches;
// each query runs only when the one before gave no rows. The last result is accepted even when
// empty.
bool TOperatorBranches::Load(long operatorId)
{
    // Reset first, so that a failed load does not leave the flag of an earlier operator.
    ownBranches = false;
    if (operatorId == 0)
        operatorId = SessionOperator.id;
    command = FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_GALEZI\" ID_ELEMENT=\"%ld\" TYP=\"%d\" />",
                            operatorId, 1);
    if (!request->Execute(command, true, false))
        return false;
    rows->AttachQuery(*request);
    if (rows->GetRowCount() > 0)
    {
        ownBranches = true;
        return true;
    }
    if (!QueryActiveMainBranches(*request))
        return false;
    rows->AttachQuery(*request);
    if (rows->GetRowCount() > 0)
        return true;
    if (!QueryMainBranches(*request))
        return false;
    rows->AttachQuery(*request);
    return true;
}

// Rows with 3 and 7 give "3,7". An empty result means there is no restriction to own branches, so
// own branches whose column holds no text give "-1" instead, to keep the two cases apart.
wxString TOperatorBranches::JoinColumn(const wxString& column)
{
    if (!ownBranches)
        return wxString();
    wxString list;
    for (rows->First(); !rows->Eof(); rows->Next())
    {
        if (!list.empty())
            list += ",";
        list += rows->GetField(column);
    }
    return list.empty() ? wxString("-1") : list;
}

wxString TOperatorBranches::GetIds()
{
    return JoinColumn("ID_KATEGORIA");
}

wxString TOperatorBranches::GetNames()
{
    return JoinColumn("NAZWA");
}

// ---- TWebRegisterService

TWebRegisterService::TWebRegisterService() : request(std::make_unique<TEngineQuery>())
{
    command = FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\"/>", "INT_E_DZN");
    if (!request->Execute(command, true, false))
        return;
    TEngineRecordset rows;
    rows.AttachQuery(*request);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        // Set by any row of the group, even one whose name is not recognised below; it does not
        // promise that the address or the user is filled in.
        settingsLoaded = true;
        const wxString setting = rows.GetField("NAZWA");
        if (setting == "KontrolaOcenUsuwanieDziennika")
            gradeControl = StrToLongOrZero(rows.GetField("WARTOSC_INT")) != 0;
        else if (setting == "AdresUslugi")
            serviceAddress = rows.GetField("WARTOSC_TEKST");
        else if (setting == "Uzytkownik")
            userName = rows.GetField("WARTOSC_TEKST");
        else if (setting == "Haslo")
            password = rows.GetField("WARTOSC_TEKST");
    }
}

TWebRegisterService::~TWebRegisterService() = default;

wxString TWebRegisterService::GetServiceAttributes() const
{
    return FormatCommand("USLUGA=\"%s\" UZYTKOWNIK=\"%s\" HASLO=\"%s\" ", serviceAddress, userName, password);
}

// The caller sets registerId first; it starts at 0 and nothing here changes it. The request that
// read the settings is used again, so its answer now holds the count.
bool TWebRegisterService::CountGrades()
{
    // The attributes are already formatted text, so they go in as an XmlFragment and not as a
    // plain string value.
    command = FormatCommand("<DZN_OCENY_ILOSC %s ID_DZIENNIK=\"%ld\"/>", XmlFragment{GetServiceAttributes()},
                            registerId);
    if (request->ExecuteSecond(command, false, true))
        return true;
    wxMessageBox(_(L"Błąd serwisu WWW: ") + LastEngineMessage, _(L"Błąd"), wxOK | wxICON_WARNING);
    return false;
}

// ---- strike-out font

wxString StrikeOutFontDescription(const wxString& description)
{
    // The '\0' switches off escape handling, so a backslash in the description stays an ordinary
    // character.
    wxArrayString fields = wxSplit(description, ';', '\0');
    // A trailing ";" yields an empty last field; without dropping it the positions after it would
    // count one too many.
    if (!fields.empty() && fields.back().empty())
        fields.pop_back();
    // Short descriptions are padded so that index 8, the ninth field, exists: "a;b;" becomes
    // "a;b;;;;;;;1".
    while (fields.size() < 9)
        fields.Add(wxString());
    fields[8] = "1";
    return wxJoin(fields, ';', '\0');
}

void SetFontStrikethrough(wxFont& font)
{
#ifdef __WXMSW__
    font.SetNativeFontInfo(StrikeOutFontDescription(font.GetNativeFontInfoDesc()));
#else
    // Descriptions of the other toolkits are not ";"-separated fields.
    font.SetStrikethrough(true);
#endif
}

// Only the first row is read. No row at all is a success with id 0 and an empty counter, while a
// failed command leaves both outputs untouched.
bool ReadParamListHeader(long ownerId, int kind, long& listId, wxString& changeCounter)
{
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<PARAM_LISTA TYP_AKCJI=\"DANE\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>", ownerId, kind)))
        return false;
    TEngineRecordset header;
    header.AttachQuery(query);
    header.First();
    listId = header.Eof() ? 0 : StrToLongOrZero(header.GetField("ID_PARAM_LISTA"));
    changeCounter = header.Eof() ? wxString() : header.GetField("ZMIANA_NR");
    return true;
}
} // namespace szk
