// What the person and firm search dialogs have in common: the status check
// boxes, the notebook pages of criteria, the command pieces they send, the
// button row, and the surname search and row choice of the list choosers.
#pragma once
#include "lists/StatusSetCommand.h"
#include <initializer_list>
#include <span>
#include <vector>
#include <wx/string.h>

class wxCheckBox;
class wxComboBox;
class wxDialog;
class wxFlexGridSizer;
class wxNotebook;
class wxPanel;
class wxSizer;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace szk
{
class TPWyborGrupy;
class wxHtmlWin;
class wxMaskedTextCtrl;
class wxXmlListCtrl;

// Status boxes

struct StatusChoice
{
    const wchar_t* caption;
    int code; // 0: "Wszyscy"
};

// Fills statusBox with one check box per choice, in their order, in a grid of
// four rows by three columns, and returns the grid; "Wszyscy" also becomes all.
wxFlexGridSizer* AddStatusBoxes(wxStaticBoxSizer* statusBox, std::span<const StatusChoice> choices,
                                std::vector<StatusCheckBox>& boxes, wxCheckBox*& all);
wxCheckBox* FindStatusBox(const std::vector<StatusCheckBox>& boxes, int code);

// The steps of every showing: the surname field takes the focus, the search
// key presses "Wyszukaj", and the operator's option "StatusDlaWyszukiwaniaOsob"
// ticks "Aktywny" in place of "Wszyscy".
void PrepareSearchShowing(wxWindow* dialog, wxWindow* surnameField, const std::vector<StatusCheckBox>& boxes,
                          wxCheckBox* all);

// Criteria pages

struct CriteriaPage
{
    wxPanel* page;
    wxFlexGridSizer* grid;
};

// A notebook page of rows, each a right-aligned label before a field that
// takes the width.
CriteriaPage AddCriteriaPage(wxNotebook* notebook, const wxString& title);
void AddCriterionRow(const CriteriaPage& page, const wxString& label, wxWindow* field);

template <typename Field> Field* AddCriterion(const CriteriaPage& page, const wxString& label, Field* field)
{
    AddCriterionRow(page, label, field);
    return field;
}
wxTextCtrl* AddTextCriterion(const CriteriaPage& page, const wxString& label);

// "Pesel", "Nazwisko", "Data urodzenia", "Data przyjęcia" (both dates masked
// with the session's date format) and the two address rows.
void AddPersonCriteria(const CriteriaPage& page, const wxString& peselMask, wxMaskedTextCtrl*& pesel,
                       wxTextCtrl*& surname, wxMaskedTextCtrl*& birthDate, wxMaskedTextCtrl*& admissionDate,
                       wxTextCtrl*& street, wxTextCtrl*& city);

// "Nabór" with the recruitment periods, nothing chosen.
wxComboBox* AddRecruitmentCriterion(const CriteriaPage& page, long style);

// Empties the fields; the group chooser's tree loses its selection and is
// collapsed down to its root.
void ClearSearchCriteria(std::initializer_list<wxTextCtrl*> fields, TPWyborGrupy* chooser);

// Command pieces

// The typed criteria of a person search; a field left null sends no element.
struct PersonCriteria
{
    const wxTextCtrl* surname = nullptr;
    const wxMaskedTextCtrl* pesel = nullptr;
    const wxTextCtrl* album = nullptr;
    const wxTextCtrl* bookNumber = nullptr;
    const wxMaskedTextCtrl* admissionDate = nullptr;
    const wxMaskedTextCtrl* birthDate = nullptr;
    const wxTextCtrl* street = nullptr;
    const wxTextCtrl* city = nullptr;
    const wxTextCtrl* maidenName = nullptr;
    const wxTextCtrl* statusNote = nullptr;
    const wxTextCtrl* email = nullptr;
    const wxTextCtrl* phone = nullptr;
};

// One element per criterion in the order the engine reads them, empty values
// included; the surname goes upper-cased. Every value is escaped, the PESEL
// too, as the full search takes it as free text.
wxString PersonCriteriaCommand(const PersonCriteria& criteria);
// "<TYPY>" with one "<TYP .../>" per person kind.
wxString PersonKindsCommand(const std::vector<int>& kinds);
// "<ID_KATEGORIA .../>", nothing for no group (0).
wxString GroupCommand(long group);
// "<ID_OKRES .../>" of the period chosen in combo, nothing when none or the
// empty item is chosen.
wxString RecruitmentCommand(const wxComboBox* combo);

// Sends a search and shows the page it answers in view; false (the engine's
// message shown) leaves the view's page as it was.
bool RunSearchIntoView(const wxString& command, wxHtmlWin* view);

// Firm criteria

// The five rows of the firm searches into a two-column grid; returns the
// "Numer ID" label.
wxStaticText* AddFirmCriteria(wxWindow* parent, wxFlexGridSizer* grid, wxTextCtrl*& shortName,
                              wxTextCtrl*& name, wxMaskedTextCtrl*& nip, wxTextCtrl*& city,
                              wxMaskedTextCtrl*& id);
wxString FirmListCommand(const wxTextCtrl* shortName, const wxTextCtrl* name, const wxMaskedTextCtrl* nip,
                         const wxTextCtrl* city, const wxMaskedTextCtrl* id);

// Dialog layout

// A one-column grid whose given row takes the growth.
wxFlexGridSizer* NewSearchColumn(int growingRow);
// An OK button with the caption given and "Anuluj", side by side, centred
// at the foot of column; okByEnter makes OK the default button (Enter in a
// field presses it).
void AddButtonRow(wxWindow* parent, wxSizer* column, const wxString& okCaption, bool okByEnter = false);
// Centred on the screen of its parent, no larger than that screen's free area.
void PlaceSearchDialog(wxWindow* dialog);
// The person searches' column: the status box, the notebook, the group
// chooser taking the growth, "Wyszukaj" (the default button) and "Anuluj";
// fitted, and placed by PlaceSearchDialog at every showing.
void LayoutPersonSearch(wxDialog* dialog, wxSizer* statusBox, wxWindow* notebook, wxWindow* chooser);

// List choosers

constexpr int kChooserSearchId = 1;
constexpr int kChooserListId = 7;
// The widest a chooser's column grows to show its cells.
constexpr int kChooserColumnMost = 300;

// A frame without caption around "Nazwisko", its field and "Wyszukaj"
// (kChooserSearchId), added on top of column; Enter in the field presses
// "Wyszukaj". Returns the field.
wxTextCtrl* AddSurnameSearch(wxWindow* parent, wxSizer* column);
// The report list (kChooserListId) under it, taking the growth.
wxXmlListCtrl* AddChooserList(wxWindow* parent, wxSizer* column);
// The chosen row's id into chosenId and the dialog ended with OK; without a
// row a message and the dialog stays.
void ChooseListRow(wxDialog* dialog, const wxXmlListCtrl* list, long& chosenId);
} // namespace szk
