// Base of the notebook list pages of company clients (school units,
// accommodation places): the active records of one kind with a local filter
// by short name, name, town or street, and view, add, edit and delete
// through the kind's record dialog.
#pragma once
#include "forms/CompanyRecordHooks.h"
#include "lists/TPAuiLista.h"

class wxButton;
class wxComboBox;
class wxTextCtrl;

namespace szk
{
class TPCompanyClientList : public TPAuiLista
{
public:
    struct Kind
    {
        int idBase;
        const char* listCommand; // with STATUS and TYP
        int clientKind;
        bool history; // the tool "Zapisy historyczne"
        const wchar_t* deleteQuestion;
        CompanyRecordHooks::RecordDialog CompanyRecordHooks::*dialog;
        CompanyRecordHooks::RecordAhead CompanyRecordHooks::*ahead;
    };

    TPCompanyClientList(wxWindow* parent, wxWindowID id, const Kind& kind);

    wxComboBox* GetCriterionChoice() const { return criterion; }
    wxTextCtrl* GetFilterValue() const { return filterValue; }
    wxButton* GetFilterButton() const { return filterButton; }

    // As a notebook page: no page history of its own; a refresh re-runs the list.
    void RememberPage() override {}
    void ForgetPage() override {}
    void RestorePage() override {}
    void SelectWord() override {}
    void SelectLine() override {}
    void SetOwnerFrame(TMainFrame*) override {}
    void RefreshPage() override;

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void ClearFilter() override;
    bool AskFilter() override;
    void Add() override;
    void Edit() override;
    void OnActivate() override { View(); }
    void View() override;
    void Delete() override;
    void OnFilterButton(wxCommandEvent& event);
    void OnHistory(wxCommandEvent& event);

private:
    // Shows the record dialog; refreshes the list after a save.
    void OpenRecord(long id, bool readOnly);

    Kind kind;
    wxComboBox* criterion;
    wxTextCtrl* filterValue;
    wxButton* filterButton;

    wxDECLARE_CLASS(TPCompanyClientList);
};
} // namespace szk
