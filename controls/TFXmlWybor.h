// Pick-one dialog over a data-engine answer table.
#pragma once
#include <functional>
#include <wx/dialog.h>

class wxListEvent;

namespace szk
{
class TEngineRecordset;
class wxXmlListCtrl;

class TFXmlWybor : public wxDialog
{
public:
    using ValueFormatter = std::function<wxString(const wxString&, const wxString&)>;

    // The title given is replaced by "Wybór".
    TFXmlWybor(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE);

    void SetColumnCaptions(const wxString& captions);
    // Header captions only ("FIELD:Caption,..."): columns, widths and the
    // selected row's fields keep the answer's field names.
    void SetHeaderCaptions(const wxString& pairs);
    void SetColumns(const wxString& columns);
    void SetColumnWidths(const wxString& widths);
    void SetValueFormatter(ValueFormatter formatter);
    bool LoadList(const wxString& command, const wxString& keyField);
    void LoadFromNode(TEngineRecordset* table, const wxString& keyField);
    void SetDialogTitle(const wxString& title);
    long GetSelectedRow() const;
    wxString GetSelectedField(const wxString& field) const;

    wxXmlListCtrl* GetList() const { return list; }

protected:
    virtual bool CheckSelection();
    virtual bool Validate() override { return true; }

    void OnOk(wxCommandEvent& event);
    void OnItemActivated(wxListEvent& event);

private:
    void WidenToColumns();

    wxXmlListCtrl* list;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
