/*
 * Shows the pupil of a training item and, where the choose button is visible, lets the user pick
 * another one. The search dialog is built ahead in idle time and kept in a weak reference,
 * together with the settings generation and date format it was built under. OnChoose takes that
 * dialog over, or builds a new one when it is absent or out of date, and passes the chosen id to
 * SetPupil. Both SetPupil and LoadFromAnswer end in ShowFrom, which sets the group and the texts.
 */
#include "training/TPPraktykaUczen.h"

#include "core/CommandText.h"
#include "core/SettingsGeneration.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "lists/TFWybStudentPelny.h"
#include "lists/TPWybStudentPelny.h"
#include "lists/TPWyborGrupy.h"
#include "training/TrainingCodes.h"
#include "training/TrainingPartyLines.h"

#include <memory>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int ChooseId = 1;

// A modal dialog over the panel's own window (the search opened, a message).
bool AnyDialogAbove(const wxWindow* own)
{
    // The panel's own window is left out, since it may itself be a modal dialog; another modal
    // dialog that is shown counts.
    for (const wxWindow* window : wxTopLevelWindows)
        if (window != own && window->IsShown())
            if (auto* dialog = dynamic_cast<const wxDialog*>(window); dialog && dialog->IsModal())
                return true;
    return false;
}

std::unique_ptr<TFWybStudentPelny> MakeChooser(wxWindow* parent)
{
    auto search = std::make_unique<TFWybStudentPelny>(parent);
    search->HideNotFoundStrip();
    search->HideStatusFilter();
    return search;
}
} // namespace SZK_LOCAL
} // namespace

TPPraktykaUczen::TPPraktykaUczen(wxWindow* parent, wxWindowID winid, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, winid, pos, size, wxTAB_TRAVERSAL)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Uczeń"));
    wxWindow* b = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    chooseButton = new wxButton(b, SZK_LOCAL::ChooseId, _(L"Wybór"));
    nameText = MakePartyLine(b);
    addressText = MakePartyLine(b);
    grid->Add(chooseButton);
    grid->Add(20, 20);
    grid->Add(new wxStaticText(b, wxID_ANY, _(L"Nazwisko i imię:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(nameText, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(b, wxID_ANY, _("Adres:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(addressText, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(grid, 1, wxEXPAND | wxALL, 5);
    SetSizerAndFit(box);
    // Hidden by default, which also keeps MakeChooserAhead from building a dialog until
    // ShowChooseButton(true) is called.
    chooseButton->Hide();
    Bind(wxEVT_BUTTON, &TPPraktykaUczen::OnChoose, this, SZK_LOCAL::ChooseId);
    Bind(wxEVT_IDLE, &TPPraktykaUczen::MakeChooserAhead, this);
}

TPPraktykaUczen::~TPPraktykaUczen()
{
    // The weak reference turns null when the dialog is destroyed elsewhere, so it is not destroyed
    // twice.
    if (ahead)
        ahead->Destroy();
}

void TPPraktykaUczen::MakeChooserAhead(wxIdleEvent& event)
{
    // Skipped first, so that other idle handling goes on whichever way this handler returns.
    event.Skip();
    const wxWindow* own = wxGetTopLevelParent(this);
    // Idle events come again and again, so the cheap tests stand here: one dialog at most is held
    // ahead, and none is built while the panel's window is hidden or a modal dialog is open.
    if (ahead || !chooseButton->IsShown() || !own || !own->IsShown() || IsBeingDeleted() ||
        SZK_LOCAL::AnyDialogAbove(own))
        return;
    // Recorded for OnChoose, which compares both with the values at the press.
    aheadGeneration = SettingsGeneration();
    aheadDateFormat = SessionDateFormat;
    ahead = SZK_LOCAL::MakeChooser(this).release();
    // Filling the tree at the press costs a layout and a paint more; a list
    // not read yet is read at the press (an idle moment shows no message).
    ahead->GetPanel()->groupChooser->FillIfRead();
}

void TPPraktykaUczen::ShowFrom(const TEngineQuery& query)
{
    groupId = StrToLongOrZero(query.GetField("ID_KATEGORIA"));
    nameText->SetLabelText(wxString::Format("%s %s", query.GetField("NAZWISKO"), query.GetField("IMIE")));
    addressText->SetLabelText(PupilAddressLine(query.GetField("A_KOD"), query.GetField("A_MIEJSCOWOSC"),
                                               query.GetField("A_ULICA"), query.GetField("A_NR_DOMU"),
                                               query.GetField("A_NR_LOKALU")));
}

void TPPraktykaUczen::LoadFromAnswer(const TEngineQuery& query)
{
    // A pupil set earlier keeps its id; group, name and address are taken from the answer
    // regardless.
    if (pupilId == 0)
        pupilId = StrToLongOrZero(query.GetField("ID_UCZEN"));
    ShowFrom(query);
}

bool TPPraktykaUczen::SetPupil(long id)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PELNE_DANE TYP_AKCJI=\"DANE\" ID_KLIENT=\"%ld\" />", id), true, false))
        return false;
    // Reached only after a successful query, so a failure leaves the former pupil in place.
    pupilId = id;
    ShowFrom(query);
    return true;
}

void TPPraktykaUczen::Clear()
{
    pupilId = 0;
    groupId = 0;
    nameText->SetLabel(BlankPartyLine());
    addressText->SetLabel(BlankPartyLine());
}

void TPPraktykaUczen::ShowChooseButton(bool show)
{
    chooseButton->Show(show);
    Layout();
}

void TPPraktykaUczen::OnChoose(wxCommandEvent&)
{
    // Ownership passes to the unique_ptr, and the weak reference is cleared at once. The dialog
    // therefore ends with this call, and a later idle moment can build the next one.
    std::unique_ptr<TFWybStudentPelny> search(ahead.get());
    ahead = nullptr;
    // A dialog built at generation 4 is dropped when the settings now stand at 5, and likewise
    // when the session's date format has changed.
    if (search && (search->IsShown() || aheadGeneration != SettingsGeneration() ||
                   aheadDateFormat != SessionDateFormat))
        search.reset();
    if (search)
    {
        // Where it opens had it been made now, its tree as filled now.
        search->Centre();
        search->RefreshGroupTree();
    }
    else
    {
        search = SZK_LOCAL::MakeChooser(this);
        search->ReloadGroupTree("GRUPA");
    }
    // Cancelling, or confirming without a selected row, leaves the pupil unchanged.
    if (search->ShowModal() != wxID_OK || search->GetSelectedId() == 0)
        return;
    SetPupil(search->GetSelectedId());
}
} // namespace szk
