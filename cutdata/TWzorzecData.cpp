/*
 * Holds the dictionary of machine-data table fields, with lookups by position or name. Load reads
 * the fields from the engine, then LoadDescriptions overlays descriptions and a display order. A
 * field's pos is its place in the engine's answer and survives the sorting, while idx decides the
 * order in the vector. Lookups find nothing until Load has succeeded on the shared object that
 * FieldDictionary returns.
 */
#include "cutdata/TWzorzecData.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

#include <algorithm>

namespace szk
{
bool TWzorzecData::Load()
{
    TEngineQuery query;
    if (!query.Execute("<CUT_DATA TYP_AKCJI=\"POLA\"/>"))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    // Filled apart, so a failed query leaves the earlier dictionary in place.
    std::vector<TabField> read;
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        TabField f;
        // Positions start at 1, which leaves 0 free for GetFieldPos to mean "not found".
        f.pos = long(read.size()) + 1;
        f.name = rows.GetField("NAZWA");
        f.type = StrToLong(rows.GetField("TYP_DANYCH"));
        f.opis = f.name;
        f.idx = f.pos;
        read.push_back(f);
    }
    fields = std::move(read);
    // The result is not passed on: without descriptions the fields still serve, with their names
    // as descriptions and in the engine's order.
    LoadDescriptions();
    return true;
}

bool TWzorzecData::LoadDescriptions()
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PARAMETR_LISTA GRUPA=\"%s\" KOLEJNOSC=\"ID_WLASNE\"/>", "TABELA")))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        // Every row gives its field's place; an empty description leaves
        // the field's own.
        const wxString name = rows.GetField("NAZWA");
        const wxString opis = rows.GetField("OPIS");
        auto f =
            std::find_if(fields.begin(), fields.end(), [&](const TabField& x) { return x.name == name; });
        if (f == fields.end())
            continue;
        if (!opis.empty())
            f->opis = opis;
        f->idx = StrToLong(rows.GetField("ID_WLASNE"));
    }
    // Fields without a row of their own still have idx equal to pos. With positions 1, 2, 3 and
    // the third given idx 1, the order becomes first, third, second; the stable sort keeps the
    // first ahead on the tie.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const TabField& a, const TabField& b) { return a.idx < b.idx; });
    return true;
}

// Searches by value because after the sort pos no longer matches the vector index. The pointer
// leads into the vector, so it must not be kept across a Load.
const TabField* TWzorzecData::ByPos(long pos) const
{
    for (const TabField& f : fields)
        if (f.pos == pos)
            return &f;
    return nullptr;
}

const TabField* TWzorzecData::ByName(const wxString& name) const
{
    for (const TabField& f : fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

long TWzorzecData::GetFieldType(long pos) const
{
    const TabField* f = ByPos(pos);
    // For an unknown position the type is 0, which MaskOfType turns into an empty mask and
    // TextType into false.
    return f ? f->type : 0;
}

wxString TWzorzecData::GetFieldName(long pos) const
{
    const TabField* f = ByPos(pos);
    return f ? f->name : wxString();
}

wxString TWzorzecData::GetFieldDescription(const wxString& name) const
{
    const TabField* f = ByName(name);
    return f ? f->opis : wxString();
}

long TWzorzecData::GetFieldPos(const wxString& name) const
{
    const TabField* f = ByName(name);
    return f ? f->pos : 0;
}

wxString TWzorzecData::GetFieldMask(long pos) const
{
    return MaskOfType(GetFieldType(pos));
}

bool TWzorzecData::IsTextField(long pos) const
{
    return TextType(GetFieldType(pos));
}

wxString TWzorzecData::MaskOfType(long type)
{
    switch (type)
    {
    case 2:
    case 3:
    case 4:
    case 25:
        // TTemplateField::FromXml tells an integer field by this same mask, so the two texts must
        // change together.
        return "######";
    case 5:
        return "#";
    case 6:
    case 7:
    case 8:
        return "#######.####";
    case 9:
        return "yyyy-mm-dd";
    case 10:
        return "hh:nn:ss";
    case 11:
    case 36:
        return "yyyy-mm-dd hh:nn:ss";
    default:
        return wxString();
    }
}

bool TWzorzecData::TextType(long type)
{
    return type == 1 || type == 15 || type == 16 || type == 24 || type == 38 || type == 39;
}

TWzorzecData& FieldDictionary()
{
    // Created empty on the first call and shared by its callers; Load is not called here.
    static TWzorzecData dictionary;
    return dictionary;
}
} // namespace szk
