// One cost document: a cost of the school borne by an organ, owed to a
// contractor in one city, with its type, dates, amount, number and the scans
// of the paper document as notebook pages. The register opens it to add,
// edit, view, approve or control a document.
#pragma once
#include "controls/FormWalkers.h"
#include "controls/IDialog.h"
#include "finance/costdocs/CostDocumentRules.h"
#include <vector>
#include <wx/arrstr.h>

class wxButton;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TDokKosztToolbar;
class TPImgPdf;
class TPKontrahentWybor;
class TPWyborOpisowy;
class wxMoneyCtrl;
class wxXmlComboBox;
class wxXmlMaskedTextCtrl;
class wxXmlTextCtrl;

enum CostDocumentButtonId
{
    CostDocButtonApprove = 24,
    CostDocButtonControl = 37,
};

class TFDokumentKoszt : public IDialog
{
public:
    TFDokumentKoszt(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void SetCity(long category, const wxString& name);
    long GetCity() const { return city; }
    // Choice items "%ld$%s" of the types the operator may use.
    void SetTypeList(const wxArrayString& items);
    // After SetReadOnly: the pages can be browsed, the e-mail tool works.
    void EnableViewing();
    void ShowApproveButton();
    void ShowControlButton();

    // The first empty page, or a new one; it becomes the current page.
    void AddImagePage();
    // Takes the scan of the current page off the document (after a
    // question): its page goes, the last one is left empty; a stored scan
    // is deleted with the next save.
    void RemoveImagePage();
    bool LoadImages(long operation);
    // The save command of one page; empty for a page without a document or
    // one showing its stored scan unchanged.
    wxString BuildImageCommand(size_t page) const;
    // A stored scan not drawn yet counts as the page's document.
    bool PageHasDocument(size_t page) const;
    // Draws the page's stored scan if it waits to be drawn.
    void ShowPendingScan(size_t page);

    // "Ok": the checks, then the document with its changed pages in one
    // write; ends the dialog with OK when the engine took it.
    bool Save();
    void OnApprove();
    void OnControl();
    void OnEmailAuthor();

    // What the checks read.
    CostDocumentEntry Entry() const;

    const std::vector<TPImgPdf*>& GetPages() const { return pages; }
    wxNotebook* GetNotebook() const { return notebook; }
    TDokKosztToolbar* GetToolbar() const { return toolbar; }
    TPWyborOpisowy* GetOrganPanel() const { return organPanel; }
    TPKontrahentWybor* GetContractorPanel() const { return contractorPanel; }
    wxXmlComboBox* GetTypeChoice() const { return typeChoice; }
    wxXmlMaskedTextCtrl* GetDateField() const { return dateField; }
    wxXmlMaskedTextCtrl* GetDocumentDateField() const { return documentDateField; }
    wxMoneyCtrl* GetAmountField() const { return amountField; }
    wxXmlTextCtrl* GetNumberField() const { return numberField; }
    wxXmlTextCtrl* GetDescriptionField() const { return descriptionField; }
    wxTextCtrl* GetCityField() const { return cityField; }
    wxButton* GetApproveButton() const { return approveButton; }
    wxButton* GetControlButton() const { return controlButton; }
    const wxString& GetAuthorEmail() const { return authorEmail; }
    wxStaticText* GetAuditValue(int index) const { return auditValues[index]; }

protected:
    void BuildInsertCommand() override;
    void BuildUpdateCommand() override;
    wxString GetRecordAttributes() override;
    bool Validate() override;
    void BuildReadCommand(long id) override;
    bool AfterLoad() override;
    void InitControls() override;

private:
    TPImgPdf* NewPage();
    // Reads the stored document again, its pages from the first one.
    bool Reload();
    // What the dialog shows for the listing after a refused save: its fields and the amount.
    std::vector<TShownValue> ShownValues();
    wxString ImageCommands() const;
    // "Nazwisko Imię, time" of an operator into an audit pair; false when
    // the operator cannot be read.
    bool ShowAudit(int index, long operatorId, const wxString& time, wxString* email);
    // Sends the command as a write; ends with OK when it was taken.
    void ConfirmAndSend(const wxString& question, const wxString& command);

    long city = 0;
    wxString authorEmail;
    wxString storedOrderer;
    // The change counter of the document as read; sent back with the save.
    wxString changeCounter;
    wxArrayString typeItems;
    std::vector<TPImgPdf*> pages;
    // Stored scans of pages not yet shown, in base64 (empty: none waiting).
    std::vector<wxString> pendingScans;
    // The change counters of the stored scans as read, per page.
    std::vector<wxString> scanCounters;
    std::vector<long> removedScans;

    wxPanel* fieldPanel = nullptr;
    wxTextCtrl* cityField = nullptr;
    wxXmlComboBox* typeChoice = nullptr;
    wxXmlMaskedTextCtrl* dateField = nullptr;
    wxMoneyCtrl* amountField = nullptr;
    wxXmlMaskedTextCtrl* documentDateField = nullptr;
    wxXmlTextCtrl* numberField = nullptr;
    wxXmlTextCtrl* descriptionField = nullptr;
    TPWyborOpisowy* organPanel = nullptr;
    TPKontrahentWybor* contractorPanel = nullptr;
    TDokKosztToolbar* toolbar = nullptr;
    wxNotebook* notebook = nullptr;
    wxStaticText* auditCaptions[4] = {};
    wxStaticText* auditValues[4] = {};
    wxButton* approveButton = nullptr;
    wxButton* controlButton = nullptr;
};
} // namespace szk
