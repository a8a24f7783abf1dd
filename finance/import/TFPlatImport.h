// Import of payments: a file of payment lines in one of four layouts, or a
// bank statement (MT940) decoded by the engine and reviewed. For each line
// or transfer the payer is found, then the payer's settlement-account state
// of the current school year, and the engine books the payment; the outcome
// of each goes into the result list and, when asked, into the import log.
#pragma once
#include "finance/import/PaymentImportRules.h"

#include <vector>
#include <wx/dialog.h>

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TEngineRecordset;
class TFWybStudentPelnyPlat;
class wxImportListCtrl;

class TFPlatImport : public wxDialog
{
public:
    explicit TFPlatImport(wxWindow* parent);

    // "Uruchom": true when the run went to its end.
    bool Run();
    void SetFile(const wxString& path);
    void SetFormat(int index);
    void SetHeaderLine(bool header) { headerLine = header; }
    bool SetGroup(long id);

    int GetFormat() const { return format; }
    bool HasHeaderLine() const { return headerLine; }
    long GetGroupId() const { return groupId; }
    wxString GetLogPath() const { return logPath; }

    wxTextCtrl* pathField = nullptr;
    wxCheckBox* logBox = nullptr;
    wxStaticText* groupLabel = nullptr;
    wxStaticText* formatLabel = nullptr;
    wxImportListCtrl* results = nullptr;

private:
    void ChooseFile();
    void ChooseGroup();
    void ChangeFormat();

    bool ImportLines(const std::vector<wxString>& lines);
    // occurrence: which of the file's equal lines it is (from 1).
    void ImportLine(const wxString& line, long occurrence);
    bool ImportStatement(const std::vector<wxString>& lines);
    bool ReviewTransfers(TEngineRecordset& transfers);
    bool ImportTransfer(TEngineRecordset& transfers);

    // The payer's ID_KLIENT: > 0 found, 0 none (the line is skipped), < 0
    // the operator ended the import (transfers only). For a transfer the
    // line becomes its title.
    long FindPayer(wxString& line, TEngineRecordset* transfer);
    long PickPersonManually();
    long PickTransferPayer(TEngineRecordset& transfer, wxString& line);
    long PickFromCandidates(const wxString& search, const PayerCriteria& shown, const wxString& group);
    bool FindAccountState();
    void AddResult(const wxString& person, const wxString& result, const wxString& description);

    long groupId = 0;
    long payerId = 0;
    long stateId = 0;
    int format = 0;
    bool headerLine = false;
    int mode = 1; // 1 file lines, 2 bank transfers
    PayerCriteria criteria;
    wxString logPath;
    // The transfer-payer window, made once for a statement's transfers.
    TFWybStudentPelnyPlat* transferChooser = nullptr;
};

// Shows the import window over the parent, modally.
void ShowPaymentImport(wxWindow* parent);
} // namespace szk
