// "Scalenie danych osobowych": the client records of one person, found by
// PESEL or by surname, first name and birth day; the line marked keeps its
// personal data and the others' are merged into it by the engine.
#pragma once
#include <memory>
#include <wx/dialog.h>

class wxListEvent;
class wxKeyEvent;

namespace szk
{
class TEngineQuery;
class TEngineRecordset;
class wxXmlListCtrl;

class TFUczenScalenieDanych : public wxDialog
{
public:
    enum
    {
        ID_LIST = 7,
    };

    TFUczenScalenieDanych(wxWindow* parent, wxWindowID id, const wxString& title,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    ~TFUczenScalenieDanych() override;

    bool Load(long clientId);
    bool FindByPesel();
    bool FindByNameAndBirthDate();
    bool CheckSelection();
    void ShowSelectedPerson();

    int GetMode() const { return mode; }
    wxXmlListCtrl* GetList() const { return list; }
    // The filter the search used, which the merge repeats.
    wxString BuildFilter() const;

private:
    bool Search(const wxString& head);
    void OnOk(wxCommandEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnListKeyDown(wxKeyEvent& event);

    int mode = 1;
    wxString pesel, surname, name, born;
    std::unique_ptr<TEngineQuery> query;
    std::unique_ptr<TEngineRecordset> result;
    wxXmlListCtrl* list = nullptr;
};
} // namespace szk
