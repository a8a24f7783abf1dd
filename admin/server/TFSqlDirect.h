// An administrator's SQL statement run by the engine: a query's rows in the
// list, any other statement sent as a write.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class wxXmlListCtrl;
class TEngineRecordset;

class TFSqlDirect : public wxDialog
{
public:
    TFSqlDirect(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxMAXIMIZE_BOX | wxRESIZE_BORDER);
    ~TFSqlDirect() override;

    virtual bool Execute();
    bool SaveToFile();

    wxTextCtrl* GetStatementField() const { return statement; }
    wxXmlListCtrl* GetResultList() const { return result; }

    // The command of a statement; a text is a query when, after its leading
    // white space, it begins with SELECT or WITH in any letter case.
    static wxString CommandOf(const wxString& text);
    static bool IsQuery(const wxString& text);

private:
    wxTextCtrl* statement;
    wxXmlListCtrl* result;
    TEngineRecordset* empty;
    // The list's own table, which a query's answer fills.
    TEngineRecordset* answered;
};

void ShowSqlDirect(wxWindow* parent);
} // namespace szk
