// The practical-training items of a filter (or of a group) as a notebook
// page: refreshed through its filter, filtered locally by surname or
// employer, viewed, added and deleted.
#pragma once
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "lists/TPAuiLista.h"

class wxButton;
class wxComboBox;
class wxTextCtrl;

namespace szk
{
class MainWindowHost;
class TFPraktykaFiltr;
class TListaToolBar;

class TPPraktyki : public TPAuiLista
{
public:
    // The page takes the filter (made with the main window as parent), whose
    // answer it shows; with none, the answer is that of a filter as made
    // with the period and group set (StartCommand), made when first needed.
    TPPraktyki(wxWindow* parent, TFPraktykaFiltr* filter, std::unique_ptr<TEngineQuery> answer,
               long periodId = 0, long groupId = 0);
    ~TPPraktyki() override;

    // Shows the rows of the last answer.
    bool ShowAnswer();
    // The filter again; its OK reloads the rows.
    void AskAgain();
    void Add() override;
    void View() override;
    void Delete() override;
    // The filter, made now if it was not.
    TFPraktykaFiltr* GetFilter();
    wxComboBox* GetCriterionChoice() const { return criterion; }
    wxTextCtrl* GetFilterValue() const { return filterValue; }

    void RememberPage() override {}
    void ForgetPage() override {}
    void RestorePage() override {}
    void SelectWord() override {}
    void SelectLine() override {}
    void SetOwnerFrame(TMainFrame*) override {}
    void RefreshPage() override { Reload(); }

protected:
    void GetColumns() override;
    void ClearFilter() override;
    bool AskFilter() override;
    void OnActivate() override { View(); }

private:
    bool Reload();

    TFPraktykaFiltr* filter;
    long startPeriod, startGroup;
    std::unique_ptr<TEngineQuery> answer;
    TEngineRecordset rows;
    TListaToolBar* toolbar;
    wxComboBox* criterion;
    wxTextCtrl* filterValue;
    wxButton* filterButton;
};

// "Zestawienia/Zajęcia praktyczne": the filter first, then the page.
void OpenTrainingPage(MainWindowHost& host);
// A group's practical training at once, with the group's filter.
void OpenGroupTrainingPage(MainWindowHost& host, long groupId);
} // namespace szk
