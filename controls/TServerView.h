// A named server view: loaded once in full, then kept current by merging the
// rows changed since the newest modification time seen.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>
#include <wx/string.h>

namespace szk
{
class DllCom;
class TEngineQuery;
class TEngineRecordset;
class wxXmlListCtrl;

class TServerView
{
public:
    TServerView();
    ~TServerView();
    TServerView(const TServerView&) = delete;
    TServerView& operator=(const TServerView&) = delete;

    // Full load (INIT, or KONTROLA in control mode); true on success.
    bool LoadInitial();
    // Merge of the changes since the last modification time; true on success
    // or when there was nothing to do (never loaded: nothing sent). Loads in
    // full while the rows are empty.
    bool Requery();

    TEngineRecordset& GetRecordset() { return *rows; }

    void SetName(const wxString& value) { name = value; }
    const wxString& GetName() const { return name; }
    // Parameter text sent inside PAR (a condition; in control mode XML elements).
    void SetParameters(const wxString& value) { parameters = value; }
    const wxString& GetParameters() const { return parameters; }
    // Refilled (without a command) after a merge that changed something.
    void SetBoundList(wxXmlListCtrl* list) { boundList = list; }
    // Control mode: loaded with KONTROLA and never merged.
    void SetControlMode(bool value) { controlMode = value; }
    bool IsControlMode() const { return controlMode; }
    const wxString& GetModTime() const { return modTime; }
    const wxString& GetCommand() const { return command; }

    // Points the load and change requests at other adapters (not owned);
    // null restores the view's own.
    void SetAdapters(DllCom* loadAdapter, DllCom* changeAdapter);

private:
    // The place of the row with the key in the rows' index, the places read
    // once and kept from tick to tick while the rows keep their places; a
    // place found is checked against its row. False for a row not held.
    bool Locate(const wxString& key, int& place);

    wxString modTime;
    // The change request as last made, and what it was made of: made again
    // only when one of them has changed.
    wxString changesCommand;
    wxString changesName;
    wxString changesModTime;
    wxString changesParameters;
    // Keys of the rows to their places, read for placesCount rows.
    std::unordered_map<wxString, int> places;
    bool placesHeld = false;
    int placesCount = 0;
    wxString parameters;
    wxString name;
    wxXmlListCtrl* boundList = nullptr;
    bool controlMode = false;
    wxString command;
    std::unique_ptr<DllCom> loadAdapter;
    std::unique_ptr<DllCom> changeAdapter;
    std::unique_ptr<TEngineQuery> loadRequest;
    std::unique_ptr<TEngineQuery> changeRequest;
    std::unique_ptr<TEngineRecordset> rows;
};

// Every existing view; the main window's timer refreshes them all.
extern std::vector<TServerView*> ServerViews;
// Refresh of every registered view (the timer's tick).
void RefreshServerViews();
} // namespace szk
