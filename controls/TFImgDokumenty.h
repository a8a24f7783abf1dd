// Shows the documents sent for one record in the attached-documents panel.
// The panel belongs to the documents module, which registers how the dialog
// creates it and asks it to load; until then the dialog has nothing to show
// and IsPanelAvailable is false, so openers keep their command disabled.
#pragma once
#include <functional>
#include <wx/dialog.h>

namespace szk
{
class TFImgDokumenty : public wxDialog
{
public:
    struct PanelKind
    {
        std::function<wxWindow*(wxWindow* parent)> create;
        // Loads the documents sent for the record; false (after its own
        // message) when there are none or the command failed.
        std::function<bool(wxWindow* panel, long elementId)> loadDocuments;
    };
    static void RegisterPanel(PanelKind kind);
    static bool IsPanelAvailable();

    // An empty title gives "Przesłane dokumenty".
    TFImgDokumenty(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 600),
                   long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);

    // Loads the record's documents into the panel; the opener shows the
    // dialog only on true.
    bool SetElement(long id);
    long GetElement() const { return elementId; }
    wxWindow* GetPanel() const { return panel; }

private:
    static PanelKind& Kind();

    wxWindow* panel = nullptr;
    long elementId = 0;
};
} // namespace szk
