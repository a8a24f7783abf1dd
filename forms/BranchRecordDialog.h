// The record dialog of a company client linked to a branch of a tree and to
// a governing body (a school unit, an accommodation place): the two chooser
// rows, the check that a branch is linked and the save, whose changed
// company data are first asked the kind of their change.
#pragma once
#include "forms/CompanyRecordDialog.h"

class wxTextCtrl;

namespace szk
{
class BranchRecordDialog : public CompanyRecordDialog
{
public:
    void SetBranch(long elementId);
    void SetGoverningBody(long companyDataId);
    // The record can be saved: OK is shown, the company data are valid and
    // a branch is linked.
    bool Validate() override;

    long GetBranchId() const { return branchId; }
    // The transaction sent by the last Save.
    const wxString& GetSentCommand() const { return sentCommand; }

protected:
    enum
    {
        BranchButtonId = 1,
        GoverningBodyButtonId = 2,
    };
    // governingBodyKind: the company kind the governing body is picked of;
    // noBranch: the refusal of a record with no branch.
    BranchRecordDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style, int governingBodyKind, const wxString& noBranch);

    // A framed row of a chooser's button and the read-only text it fills.
    static wxSizer* ChooserRow(wxWindow* parent, int buttonId, const wxString& caption, wxTextCtrl*& text,
                               long textStyle);
    // Reads the client, its branch, its governing body and its company data;
    // false when any could not be read.
    bool ReadRecord(long id);
    // Sends the transaction of the type: the kind of the change, the company
    // data, the client with its branch, governing body and fields, and what
    // follows (built markup); false when nothing was saved.
    bool SendRecord(const wxString& transactionType, const wxString& following,
                    const std::function<bool()>& reload);

    // Centred on the screen, not on the list page that opens it, also when
    // one made ahead is centred again at its opening.
    void DoCentre(int direction) override;

    long branchId = 0;
    long governingBodyId = 0;
    int editKind = 0;
    wxString validFrom;
    wxString sentCommand;
    wxTextCtrl* branchText = nullptr;
    wxTextCtrl* governingBodyText = nullptr;

private:
    void OnChooseGoverningBody(wxCommandEvent& event);

    int governingBodyKind;
    wxString noBranch;
};
} // namespace szk
