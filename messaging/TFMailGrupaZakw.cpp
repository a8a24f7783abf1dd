/*
 * Turns the group e-mail dialog into one for residents. The base constructor builds the controls,
 * then this class swaps the statuses and hides the recruitment choice. Loading, lists and sending
 * stay with the base class, which takes the status from StatusCode and the query from
 * RecipientsCommand.
 */
#include "messaging/TFMailGrupaZakw.h"

#include "core/CommandText.h"
#include "core/DomainCodes.h"

#include <wx/combobox.h>

namespace szk
{
namespace
{
// The statuses offered, in their order; "Kandydat zrezygnował" only typed.
constexpr LearnerStatus kResidentOffered[] = {LearnerStatus::Active, LearnerStatus::StruckOff,
                                              LearnerStatus::Resigned, LearnerStatus::Candidate};
constexpr LearnerStatus kResidentRecognised[] = {LearnerStatus::Active, LearnerStatus::StruckOff,
                                                 LearnerStatus::Resigned, LearnerStatus::Candidate,
                                                 LearnerStatus::CandidateResigned};

// A resident's resignation is shown as "Rezygnacja".
wxString ResidentStatusCaption(LearnerStatus s)
{
    return s == LearnerStatus::Resigned ? wxString(_("Rezygnacja")) : wxGetTranslation(StatusRow(s).caption);
}
} // namespace

TFMailGrupaZakw::TFMailGrupaZakw(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : TFMailGrupa(parent, id, title, pos, size, style)
{
    SetTitle(_("Wysyłanie wiadomości e-mail do grupy mieszkańców"));
    statusChoice->Clear();
    for (LearnerStatus s : kResidentOffered)
        statusChoice->Append(ResidentStatusCaption(s));
    // The first entry is Active, the status Load also assumes when it is given 0.
    statusChoice->SetSelection(0);
    recruitmentLabel->Hide();
    recruitmentChoice->Hide();
    SetSize(700, 480);
    Layout();
    CentreOnParent();
}

TFMailGrupaZakw& TFMailGrupaZakw::Kept(wxWindow* parent)
{
    // A reference of its own keeps this dialog apart from the group's; the cast holds because the
    // lambda is what makes the dialogs stored here.
    static wxWeakRef<TFMailGrupa> kept;
    return static_cast<TFMailGrupaZakw&>(
        KeptOf(kept, parent, [](wxWindow* p) -> TFMailGrupa* { return new TFMailGrupaZakw(p); }));
}

// Compares the whole text, picked or typed, with the captions as translated here, so "Rezygnacja"
// gives the code of Resigned.
long TFMailGrupaZakw::StatusCode() const
{
    const wxString text = statusChoice->GetValue();
    for (LearnerStatus s : kResidentRecognised)
        if (text == ResidentStatusCaption(s))
            return Code(s);
    return 0;
}

wxString TFMailGrupaZakw::RecipientsCommand(long status, long) const
{
    // Element 12 with status 3, for parents and without a date, ends in ID_KATEGORIA="12"
    // STATUS="3" RODZICE="1"/>.
    return FormatCommand("<MAIL TYP_AKCJI=\"ODBIORCY_MIESZKANCOW\" ID_KATEGORIA=\"%ld\" STATUS=\"%ld\"%s%s/>",
                         groupId, status, XmlFragment{ToParents() ? " RODZICE=\"1\"" : ""},
                         XmlFragment{StatusChangeAttributes()});
}
} // namespace szk
