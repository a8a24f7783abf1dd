// "Wzorce wydruku - aktualizacja": one template text and/or one set of field
// definitions read from files and put into every checked template of the
// list at once (one engine command). A file counts as loaded only once its
// text is in the page; an empty text is refused.
#pragma once
#include <map>
#include <memory>
#include <vector>
#include <wx/dialog.h>

class wxChoice;
class wxTextCtrl;
class wxXmlNode;

namespace szk
{
class TEngineQuery;
class TEngineRecordset;
class wxCheckedListCtrl;
class wxComboBoxId;

class TFWzorzecWczytaj : public wxDialog
{
public:
    enum ControlId
    {
        IdLoadText = 100,
        IdLoadFields = 101,
        IdGroups = 102,
        IdCheckAll = 15,
        IdUncheckAll = 16,
        IdList = 7
    };

    TFWzorzecWczytaj(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX | wxRESIZE_BORDER);
    ~TFWzorzecWczytaj() override;

    // The templates of the rows in the list's order (ID_WZORZEC, OPIS).
    void SetTemplates(TEngineRecordset& rows);
    // The groups of templates with one text; false after an engine error.
    bool LoadGroups(const wxString& kindKey);

    // Reads a file into the page of the text (or of the fields); false, the
    // page unchanged and the file not counted, when it cannot be read.
    bool LoadTextFile(const wxString& path);
    bool LoadFieldsFile(const wxString& path);
    void CheckTemplate(long id, bool checked = true);
    void SelectGroup(int index);
    int CountChecked() const;
    // The checks and the update command; Update sends it (after the
    // question) and ends the dialog on success.
    bool Validate() override;
    wxString BuildCommand() const;
    bool RunUpdate();

    wxChoice* GetFormatChoice() const { return formatChoice; }
    wxTextCtrl* GetTextArea() const { return textArea; }
    wxTextCtrl* GetFieldsArea() const { return fieldsArea; }
    wxCheckedListCtrl* GetList() const { return list; }
    wxComboBoxId* GetGroupCombo() const { return groupCombo; }

protected:
    virtual wxString AskOpenPath(const wxString& title, const wxString& filter);

private:
    int GetFormat() const;
    bool LoadFile(const wxString& path, wxTextCtrl* area, wxString& loadedPath);

    std::map<long, long> rowOfTemplate;
    std::unique_ptr<TEngineQuery> groupQuery;
    std::vector<wxXmlNode*> groups;
    wxString textFile;
    wxString fieldsFile;
    wxChoice* formatChoice;
    wxTextCtrl* textArea;
    wxTextCtrl* fieldsArea;
    wxComboBoxId* groupCombo;
    wxCheckedListCtrl* list;
};
} // namespace szk
