// "Definicja raportu": the editor of one tabular report template over the
// machine-data table: its columns, input fields, filter rows and page, saved
// to the engine, written to and read from an exchange file (windows-1250),
// and run once stored ("Podgląd raportu").
#pragma once
#include "cutdata/TTabWzorzec.h"
#include <wx/frame.h>

class wxCheckBox;
class wxComboBox;
class wxNotebook;
class wxBookCtrlEvent;
class wxTextCtrl;
class wxToolBar;

namespace szk
{
class TabularTemplateOpener;
class TPTabRapFiltr;
class TPTabWzorzecKolumny;
class TPTabWzorzecPola;
class wxMaskedTextCtrl;

class TFTabWzorzec : public wxFrame
{
public:
    enum Id
    {
        ToolExport = 100,
        ToolImport = 101,
        ToolCopy = 104,
        ToolPreview = 107,
        ButtonSave = 108,
        ButtonSaveClose = 5100,
        ButtonCancel = 5101,
    };
    enum Page
    {
        PageColumns,
        PageFields,
        PageFilter,
        PageSheet,
    };

    TFTabWzorzec(wxWindow* parent, TabularTemplateOpener* opener);

    // The kind code whose key the saves send (empty key: every save refused).
    void SetKind(int kind);
    bool Load(long id);
    bool LoadAsNew(long id);
    bool Save();
    bool SaveCopy();
    bool ExportToFile(const wxString& path);
    bool ImportFromFile(const wxString& path);
    void PreviewTemplate();
    // Whether anything differs from the template as loaded or last saved.
    bool IsModified();
    // Closes after asking, when changes would be lost; false when kept open.
    bool CloseAsking();

    long GetTemplateId() const { return data.id; }
    TTabWzorzec& GetData() { return data; }
    wxTextCtrl* GetDescriptionCtrl() const { return description; }
    wxNotebook* GetNotebook() const { return notebook; }
    TPTabWzorzecKolumny* GetColumnsList() const { return columnsList; }
    TPTabWzorzecPola* GetFieldsList() const { return fieldsList; }
    // The filter page, its rows made first when they were not yet.
    TPTabRapFiltr* GetFilterPanel()
    {
        MakeFilterPage();
        return filterPanel;
    }
    wxComboBox* GetPaperCombo() const { return paper; }
    wxMaskedTextCtrl* GetMarginCtrl(int i) const { return margins[i]; }
    wxMaskedTextCtrl* GetCopiesCtrl() const { return copies; }
    wxToolBar* GetToolBar() const { return toolbar; }

    // The exchange file's bytes; empty with the message when a character
    // has no code in windows-1250.
    static bool ExchangeBytes(const wxString& text, std::string& bytes, wxString& refusal);
    static int PaperPreset(int position);
    static int PaperPosition(int preset);

private:
    void ShowData();
    void FillPageDefaults();
    bool Refuse(wxWindow* focus, const wxString& message);
    // The stored template's change counter read again (after a save).
    void ReadChangeCounter();
    wxString Snapshot();
    void OnPageChanged(wxBookCtrlEvent& event);
    void MakeFilterPage();
    void OnClose(wxCloseEvent& event);

    TTabWzorzec data;
    TabularTemplateOpener* opener = nullptr;
    wxString kindKey;
    wxString changeCounter; // ZMIANA_NR of the stored template as last read
    wxString saved;
    wxToolBar* toolbar = nullptr;
    wxTextCtrl* description = nullptr;
    wxNotebook* notebook = nullptr;
    TPTabWzorzecKolumny* columnsList = nullptr;
    TPTabWzorzecPola* fieldsList = nullptr;
    TPTabRapFiltr* filterPanel = nullptr;
    wxCheckBox* lockSettings = nullptr;
    wxMaskedTextCtrl* margins[4] = {};
    wxMaskedTextCtrl* copies = nullptr;
    wxComboBox* paper = nullptr;
};
} // namespace szk
