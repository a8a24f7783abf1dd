/*
 * Finds a person's active teacher record, reads its client data and then the teacher's list of
 * groups. The steps share clientId: FindActiveByPerson or LoadClient has to set it before
 * LoadSchoolList uses it. The answers stay in the members, where the getters read them.
 */
#include "people/TTeacherInfo.h"
#include "core/CommandText.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int SchoolListType = 3;
} // namespace SZK_LOCAL
} // namespace

bool TTeacherInfo::FindActiveByPerson(long personId)
{
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<TRANSAKCJA TYP=\"NAUCZYCIEL_LISTA_PELNA\" BEZ_LISTY_GRUP=\"1\"><FILTR><ID_OSOBA "
                          "WARTOSC=\"%ld\"/><WSZYSCY WARTOSC=\"%d\"/><STATUS WARTOSC=\"%d\"/>"
                          "</FILTR><POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>",
                          personId, 1, 1)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    if (rows.GetRowCount() == 0)
    {
        wxMessageBox(_("Nie znaleziono aktywnego nauczyciela dla podanej osoby"), _(L"Błąd"),
                     wxOK | wxICON_WARNING);
        return false;
    }
    // Should several rows come back, the first one decides the client.
    rows.First();
    this->personId = personId;
    clientId = StrToLong(rows.GetField("ID_KLIENT"));
    return LoadClient(0);
}

bool TTeacherInfo::LoadClient(long clientId)
{
    if (clientId != 0)
        this->clientId = clientId;
    if (!client.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", this->clientId)))
        return false;
    // Replaces the person id stored by the search with the one in the client's own data.
    personId = client.GetFieldLong("ID_DANE");
    status = client.GetFieldLong("STATUS");
    return true;
}

bool TTeacherInfo::LoadSchoolList()
{
    schoolListId = 0;
    TEngineQuery id;
    if (!id.GetId(FormatCommand("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", clientId,
                                SZK_LOCAL::SchoolListType),
                  schoolListId))
        return false;
    // No list yet is a success, but schoolList is not run and keeps what it held. Callers check
    // GetSchoolListId() before reading its rows.
    if (schoolListId == 0)
        return true;
    return schoolList.Execute(
        FormatCommand("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"%ld\" TYP=\"%d\"/>", clientId,
                      SZK_LOCAL::SchoolListType));
}
} // namespace szk
