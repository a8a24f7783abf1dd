/*
 * Tells the user, in red text at the chosen place in a window, that rights control is switched
 * off. AddRightsControlNote reads the system option once, when called, so a window already open
 * does not follow a later change.
 */
#include "admin/rights/RightsControlNote.h"
#include "core/TOptions.h"
#include <wx/colour.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
const char* const RightsControlNoteName = "NOTA_KONTROLA_PRAW";

wxString RightsControlOffText()
{
    return _(L"Zaawansowana kontrola praw jest wyłączona: profile i prawa operatorów nie są stosowane.\n"
             L"Włącza ją opcja „Zaawansowana kontrola praw dostępu do operacji”\n(Administracja → "
             L"Ustawienia systemowe → Opcje, zakładka „Bezpieczeństwo”).");
}

wxStaticText* AddRightsControlNote(wxWindow* parent, wxSizer* sizer)
{
    if (ReadBoolField(SystemOptions, "BezpKontrolaPraw"))
        return nullptr;
    auto* note = new wxStaticText(parent, wxID_ANY, RightsControlOffText());
    // The fixed name lets other code find the note among the window's children.
    note->SetName(RightsControlNoteName);
    note->SetForegroundColour(*wxRED);
    sizer->Add(note, 0, wxALL | wxEXPAND, 5);
    return note;
}
} // namespace szk
