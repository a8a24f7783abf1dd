/*
 * Fetches a category tree from the engine with one command and keeps the answer as a local table,
 * in which parent links are followed to build id paths. Load attaches its query to the rows that
 * GetPath then searches, so a path is as current as the last successful load.
 */
#include "core/XmlList.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include <set>

namespace szk
{
TListaKategoria::TListaKategoria(const wxString& space)
    : rows(std::make_unique<TEngineRecordset>()), request(std::make_unique<TEngineQuery>()), space(space)
{
}

TListaKategoria::~TListaKategoria() = default;

bool TListaKategoria::Load(long topId, bool withCounts)
{
    if (loaded)
        return true;
    const wxString format =
        withCounts
            ? "<KATEGORIA_LISTA_ILOSCI WYZEJ=\"%ld\" PRZESTRZEN=\"%s\" KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>"
            : "<KATEGORIA_LISTA_SKR WYZEJ=\"%ld\" PRZESTRZEN=\"%s\" KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>";
    if (!request->Execute(FormatCommand(format, topId, CommandSpace()), true, false))
        return false;
    // Reached only after the command succeeded: on failure the list stays unloaded and the next
    // call sends the command again.
    rows->AttachQuery(*request);
    loaded = true;
    loadTime = wxDateTime::Now();
    ++loads;
    return true;
}

wxString TListaKategoria::GetPath(long id)
{
    wxString key = wxString::Format("%ld", id);
    wxString path;
    // A parent chain that loops ends at the first id seen twice.
    std::set<wxString> seen;
    while (seen.insert(key).second)
    {
        if (!rows->Locate("ID_KATEGORIA", key))
            break;
        if (!path.empty())
            path += ",";
        path += rows->GetField("ID_KATEGORIA");
        key = rows->GetField("WYZEJ");
        // A parent of "0" ends the chain and is not put in the path.
        if (key == "0")
            break;
    }
    return path;
}
} // namespace szk
