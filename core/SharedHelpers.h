// Small helpers shared by several subsystems.
#pragma once
#include <memory>
#include <vector>
#include <wx/string.h>

class wxWindow;

namespace szk
{
class TEngineRecordset;

// Warns about arrears when the system flag option is on ("PokazZalegloscDaneOsoby",
// "PokazZalegloscZaswWKU", "PokazZalegloscZaswZwykle"); account 0: the client's.
void WarnArrears(long clientId, const wxString& optionName, long accountId = 0);
// The client's account id (0 on failure); category receives ID_KATEGORIA.
long GetClientCategoryAndAccount(long clientId, long* category = nullptr);
// Learner status name, empty for an unknown code.
wxString StatusName(long code);
// Names and addresses: "ul. jana pawła ii 12a" -> "ul. Jana Pawła II 12A".
wxString CapitalizeName(const wxString& text);

// Print templates available to the logged-in operator.
extern TEngineRecordset TemplateTable;
// Attaches the recordset to its own copy of the operator's template list;
// on failure the recordset keeps what it had.
bool LoadTemplateList(TEngineRecordset& recordset, long operatorId);

// An Enter command event with that id, processed at once by the window.
void SendEnterEvent(wxWindow* window, int id);

struct TIdItem
{
    wxString text;
    wxString text2;
    long id = 0;
    long number = 0;
};

// Owned items for id combo boxes.
class TIdItemArray
{
public:
    TIdItemArray() = default;
    ~TIdItemArray() { Clear(); }
    TIdItemArray(const TIdItemArray&) = delete;
    TIdItemArray& operator=(const TIdItemArray&) = delete;

    void Add(std::unique_ptr<TIdItem> item) { items.push_back(std::move(item)); }
    // Takes ownership.
    void Add(TIdItem* item) { items.emplace_back(item); }
    TIdItem& Item(size_t index) const { return *items.at(index); }
    size_t GetCount() const { return items.size(); }
    void Clear() { items.clear(); }

private:
    std::vector<std::unique_ptr<TIdItem>> items;
};
} // namespace szk
