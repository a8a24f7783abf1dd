// "Listy przedmiotów grupy": the current subject lists of a group, one per
// school period, of the chosen kind ("Przedmioty" or "Klasyfikacja
// końcowa"); a list is added, opened in the editor, viewed or deleted.
#pragma once
#include "lists/ILista.h"

class wxChoice;

namespace szk
{
class TFPrzedmiotListaHist : public ILista
{
public:
    explicit TFPrzedmiotListaHist(wxWindow* parent);

    // Shows the group's lists; false when the list command failed.
    bool ShowGroup(long groupId);

    int GetListType() const;
    wxChoice* GetTypeChoice() const { return typeChoice; }
    // The period column's text.
    static wxString FormatPeriodCell(const wxString& column, const wxString& value);

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void OnActivate() override;
    void View() override;
    void Delete() override;

private:
    // Opens the editor on a list; re-runs this list when it ended with OK.
    void OpenEditor(long listId, bool readOnly);

    long owner = 0;
    wxChoice* typeChoice = nullptr;
};
} // namespace szk
