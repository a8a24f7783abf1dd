/*
 * Looks up one text among the BAZA_DANYCH parameters and joins folder and file names for the
 * server.
 */
#include "admin/database/DatabaseFolders.h"

#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

namespace szk
{
bool ReadDatabaseFolder(const wxString& name, wxString& value)
{
    // Cleared first, so a failed read cannot leave the caller's old text; should a name come
    // twice, the last row wins.
    value.clear();
    TEngineQuery query;
    if (!query.Execute("<PARAMETR_LISTA GRUPA=\"BAZA_DANYCH\"/>"))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        if (rows.GetField("NAZWA") == name)
            value = rows.GetField("WARTOSC_TEKST");
    }
    return true;
}

wxString JoinServerPath(const wxString& folder, const wxString& name)
{
    if (folder.empty())
        return name;
    // Either slash counts as an end: D:/kopie/ and a.fbk give D:/kopie/a.fbk.
    if (folder.EndsWith("\\") || folder.EndsWith("/"))
        return folder + name;
    return folder + "\\" + name;
}
} // namespace szk
