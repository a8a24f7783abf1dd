/*
 * Ties numbers to combo items through client objects, so callers select and read by id instead of
 * position; 0 doubles as the answer for no selection, a bad index or an item without an id.
 * FillCategories replaces the items with rows fetched from the engine.
 */
#include "controls/wxComboBoxId.h"

#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

#include <memory>
#include <wx/xml/xml.h>

namespace szk
{
wxComboBoxId::wxComboBoxId(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                           const wxSize& size, int n, const wxString choices[], long style,
                           const wxValidator& validator, const wxString& name)
    : wxComboBox(parent, id, value, pos, size, n, choices, style, validator, name)
{
}

void wxComboBoxId::AppendWithId(const wxString& text, long id)
{
    // The combo box owns the object and deletes it with the item, so it must come from new.
    Append(text, new TLongInt(id));
}

void wxComboBoxId::SelectId(long id)
{
    if (id == 0)
        return;
    const int count = static_cast<int>(GetCount());
    // With duplicate ids the first item wins.
    for (int i = 0; i < count; ++i)
    {
        if (IdAt(i) == id)
        {
            SetSelection(i);
            return;
        }
    }
}

long wxComboBoxId::IdAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(GetCount()))
        return 0;
    const auto* data = dynamic_cast<const TLongInt*>(GetClientObject(index));
    return data ? data->GetValue() : 0;
}

long wxComboBoxId::GetSelectedId() const
{
    const int selection = GetSelection();
    return selection == wxNOT_FOUND ? 0 : IdAt(selection);
}

// The list is emptied first, so a failed command or a parentId of 0 leaves just the empty item.
// Nothing is selected here; call SelectId afterwards.
void wxComboBoxId::FillCategories(long excludedId, long parentId)
{
    Clear();
    if (parentId != 0)
    {
        const wxString command = FormatCommand("<KATEGORIA_LISTA_SKR WYZEJ=\"%ld\"/>", parentId);
        std::unique_ptr<wxXmlNode> answer;
        wxString text;
        if (EngineExecute(command, answer, text, true) && answer)
        {
            // Declared after answer, so it is destroyed first, while the tree it was attached to
            // still exists.
            TEngineRecordset rows;
            if (answer->GetName() == "SDATA")
                rows.Attach(answer.get(), text);
            else
                rows.Attach(answer.get());
            for (rows.First(); !rows.Eof(); rows.Next())
            {
                const long id = StrToLong(rows.GetField("ID_KATEGORIA"));
                if (id != excludedId)
                    AppendWithId(rows.GetField("NAZWA"), id);
            }
        }
    }
    AppendWithId(wxString(), 0);
}
} // namespace szk
