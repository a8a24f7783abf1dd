// Small helpers over whole windows: read-only and editable forms, the
// selected cells of a grid, the e-mail check, and the focus taken back by
// entry controls whose check failed.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;
class wxButton;
class wxGrid;
class wxDialog;
class wxBookCtrlBase;
class wxSizer;

namespace szk
{
// Turns the form into a view (Cancel becomes "Zamknij", OK disappears).
void MakeWindowReadOnly(wxWindow* window);
// Enables the form again (does not undo everything MakeWindowReadOnly did).
void MakeWindowEditable(wxWindow* window);
// "row;column" (zero-based) of every selected cell.
void GetSelectedGridCells(wxGrid* grid, wxArrayString& cells);
// The engine library's check; false for an empty text without asking it.
bool IsValidEmail(const wxString& text);

// An entry control whose check failed takes the focus back once the current
// focus change is over. While one control is taking it back, another invalid
// control that loses the focus to it does not, so two of them never pass the
// focus to and fro.
void TakeFocusBack(wxWindow* control);
// True while a control is taking the focus back.
bool IsFocusBeingRestored();

// Enables (disable false) or disables every top-level window but the given one.
void EnableOtherTopLevelWindows(wxWindow* window, bool disable);
// True while a modal dialog runs.
bool AnyModalDialogRunning();
// The window a message about the given one comes up over: the window
// itself once its top-level window is shown, else the window that opened
// that one (a box over a window not shown yet went over the main window,
// which then rose over the opener).
wxWindow* MessageParent(wxWindow* window);
// Whether a window of the given one's own (a record dialog, a search) or
// another modal dialog is shown above it; besides the one let be.
bool AnyWindowAbove(const wxWindow* window, const wxWindow* letBe = nullptr);

// The width of the widest text in the window's font (the font read once: the
// toolkit makes a widget to answer each reading of a control's font).
int WidestTextWidth(const wxWindow* window, const wxArrayString& texts);

// The button at least minWidth wide and wide enough for its label and for
// the other label it takes at times ("Zakończ filtrowanie" of a filter).
void FitButtonToLabels(wxButton* button, const wxString& otherLabel, int minWidth);

// Every choice list and combo box under the window at least as wide as its
// widest item, whatever fixed width it was given; call after filling them.
void WidenChoicesToItems(wxWindow* window);
// The same for lists without a font of their own (their parent's font and
// theme decide it): the width a list of those items needs in a control of
// that class and style is measured once a session.
void WidenChoicesToItemsOnce(wxWindow* window);

// Once the window is first shown, grows it so that each page of the notebook
// gets at least its best size (the toolkit's notebook gives its pages a few
// pixels less than they ask for).
void KeepNotebookPagesWhole(wxWindow* window, wxBookCtrlBase* book);
// Every page of the book at the size of the largest page's best size, before
// the book is first shown: the toolkit sizes a page only when it is shown,
// and a page laid out at its first tiny size squeezes its controls to
// negative sizes.
void SizeBookPagesAlike(wxBookCtrlBase* book);
// A page made after its window was laid out: the window grows when the
// page's best size is over the room it has, never shrinking.
void GrowWindowForPage(wxWindow* window, wxWindow* page, const wxSize& room);

// Ends a modal dialog with the code; a dialog shown without a modal loop
// only takes the code.
void EndDialogWith(wxDialog& dialog, int code);
// A report dialog's "Ok": the report's command run in the background, its
// answer's text kept and the modal dialog ended with OK; false (the error
// shown, the dialog open) when it failed.
bool RunReportAndEnd(wxDialog& dialog, const wxString& command, wxString& reportText);

// A row of the buttons "Ok" (OK id) and "Anuluj" (cancel id), in that order
// on every platform.
wxSizer* NewOkCancelRow(wxWindow* parent);
} // namespace szk
