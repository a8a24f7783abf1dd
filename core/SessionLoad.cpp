/*
 * Fills the global session state after log-in: operator, options, lists, limits and rights.
 * LoadOperatorSession runs the steps in a fixed order, since the operator's id, read first, is the
 * key for the options and the template list. Reads already made during log-in can be handed over
 * and are then not repeated. ReloadSessionLists refreshes just the lists and the school year.
 */
#include "core/SessionLoad.h"
#include "core/CategoryLists.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/DllCom.h"
#include "core/Reconnect.h"
#include "core/SharedHelpers.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
void SessionLoadLists()
{
    ReportSessionProgress(2, _(L"Pobieranie listy grup"));
    GroupList.MarkOutOfDate();
    GroupList.Load(-1, false);
    ReportSessionProgress(3, _(L"Pobieranie listy wzorców wydruku"));
    LoadTemplateList(TemplateTable, SessionOperator.id);
}

// The operator's own school year, when the option is set and not "0".
void SessionLoadSchoolYear()
{
    // Without the option SchoolYear keeps the value it had.
    if (ReadBoolField(OperatorOptions, "Rok_szkolny"))
        SchoolYear = OperatorOptions.GetField("Rok_szkolny");
}
} // namespace

// Call after SystemOptions is loaded, as the limits are read from there. The idle limit is stored
// in minutes: 10 becomes 600000 ms. The idle count starts again from 0.
void ApplySecurityLimits()
{
    IdleLockLimitMs = SystemOptions.GetFieldLong("BezpCzasBezczynnosci") * 60 * 1000;
    ReconnectWaitSeconds = SystemOptions.GetFieldLong("BezpCzasPonownePolaczenie");
    SessionLengthLimit = SystemOptions.GetFieldLong("BezpDlugoscSesji");
    IdleCounter = 0;
}

// A nonzero operatorId selects the operator by id, otherwise by user name. Returns false when the
// record cannot be read, or when loading the rights fails.
bool LoadOperatorSession(const wxString& userName, long operatorId, EarlySessionReads* early)
{
    ReportSessionProgress(1, _(L"Pobieranie danych operatora"));
    std::unique_ptr<TEngineQuery> kept;
    // The early record is used only for a load by name. It is moved out, so a second call with the
    // same object does not find it again.
    if (early && operatorId == 0)
        kept = std::move(early->operatorRecord);
    TEngineQuery read;
    TEngineQuery& query = kept ? *kept : read;
    const wxString command = operatorId != 0
                                 ? FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", operatorId)
                                 : FormatCommand("<OPERATOR_DANE_UN USER_NAME=\"%s\"/>", userName);
    // A kept record already holds its answer and is not executed again. A failure returns here,
    // before any field of SessionOperator has changed.
    if (!kept && !query.Execute(command))
    {
        wxMessageBox(_(L"Odnalezienie operatora według podanej nazwy nie jest możliwe"), _(L"Błąd"),
                     wxOK | wxICON_WARNING);
        return false;
    }
    TSessionOperator& op = SessionOperator;
    op.id = query.GetFieldLong("ID_OPERATOR");
    // The options must be loaded before the date format below, and before the school year further
    // down, which also reads them.
    LoadOperatorOptions(OperatorOptions, op.id);
    SessionDateFormat = OperatorOptions.GetFieldLong("FormatDat") == 1 ? "dd-mm-yyyy" : "yyyy-mm-dd";

    op.userName = query.GetField("USER_NAME");
    op.passwordDigest = query.GetField("HASLO");
    op.firstName = query.GetField("IMIE");
    op.surname = query.GetField("NAZWISKO");
    op.email = query.GetField("E_MAIL");
    op.mobilePhone = query.GetField("TEL_KOM");
    op.status = query.GetFieldLong("STATUS");
    op.type = query.GetFieldLong("TYP");
    op.clientId = query.GetFieldLong("ID_KLIENT");
    op.accountId = query.GetFieldLong("ID_RACHUNEK");
    op.unitId = query.GetFieldLong("ID_KATEGORIA");
    op.rightsProfile = query.GetFieldLong("PROFIL_PRAW");
    op.localWork = query.GetFieldLong("PRACA_LOKALNA");
    op.passwordChangeDate = ParseDate(query.GetField("DATA_ZM_HASLA"));
    op.forcePasswordChange = query.GetFieldLong("WYMUS_ZM_HASLA");
    op.service = query.GetFieldLong("SERWIS");
    // Lists of served ids, empty for all; older databases kept a number 0 there.
    const auto servedList = [&query](const char* field)
    {
        const wxString list = query.GetField(field);
        return list == "0" ? wxString() : list;
    };
    op.groupsHandled = servedList("OBSLUGA_GRUP");
    op.accommodationHandled = servedList("OBSLUGA_ZAKW");

    SessionLoadLists();

    ReportSessionProgress(4, _(L"Pobieranie ustawień systemowych"));
    // System options read early are kept only if they were read for this same operator.
    if (!early || early->systemOptionsOf != op.id)
        LoadSystemOptions(SystemOptions, op.id);
    ApplySecurityLimits();

    SessionLoadSchoolYear();
    // The rights come last, and their result decides that of the whole load.
    return SessionRights.Load();
}

// Works with the operator and options already in memory; neither they nor the rights are read
// again.
bool ReloadSessionLists()
{
    SessionLoadLists();
    SessionLoadSchoolYear();
    return true;
}
} // namespace szk
