// "Zadania terminowe": the scheduled report tasks with their report,
// repetition, execution time and state, filtered locally, added, edited,
// viewed and deleted through the task dialog.
#pragma once
#include "lists/TPAuiLista.h"

class wxButton;
class wxComboBox;
class wxTextCtrl;

namespace szk
{
class MainWindowHost;

class TPZadaniaLista : public TPAuiLista
{
public:
    TPZadaniaLista(wxWindow* parent, wxWindowID id = kIdBase);

    static constexpr int kIdBase = 15200;

    // The shown text of a stored cell: the period's caption, the state.
    static wxString FormatTaskCell(const wxString& column, const wxString& value);

    wxComboBox* GetCriterionChoice() const { return criterion; }
    wxTextCtrl* GetFilterValue() const { return filterValue; }
    wxButton* GetFilterButton() const { return filterButton; }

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

private:
    // The task dialog; true when it saved.
    bool OpenTask(long id, bool readOnly);
    void OnFilterButton(wxCommandEvent&);

    wxComboBox* criterion;
    wxTextCtrl* filterValue;
    wxButton* filterButton;
};

// The page of the main window, one at most.
void OpenScheduledTasks(MainWindowHost& host);
} // namespace szk
