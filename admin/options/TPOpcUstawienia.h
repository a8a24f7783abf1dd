// Operator options page "Ustawienia": the person-search key, the default
// status of person searches and the date format.
#pragma once
#include <wx/panel.h>

class wxChoice;

namespace szk
{
class TEngineQuery;

class TPOpcUstawienia : public wxPanel
{
public:
    explicit TPOpcUstawienia(wxWindow* parent);

    void Load(const TEngineQuery& answer);
    // The USTAWIENIA element.
    wxString BuildXml() const;
    // The key code of the chosen key, 0 when none.
    long GetSearchKeyCode() const;
    // The key's name, empty for a code not offered.
    static wxString KeyNameFromCode(long code);

    wxChoice* GetKeyList() const { return keyList; }
    wxChoice* GetStatusList() const { return statusList; }
    wxChoice* GetDateFormatList() const { return dateFormatList; }

private:
    wxChoice* keyList = nullptr;
    wxChoice* statusList = nullptr;
    wxChoice* dateFormatList = nullptr;
    // Loaded values that no item shows, written back unchanged.
    long loadedStatus = 0;
    long loadedDateFormat = 0;
};
} // namespace szk
