#include "grades/gradelists/GradeListOpeners.h"

#include "grades/gradelists/TFOcenyLista.h"
#include "grades/gradelists/TFOcenyUczen.h"

#include <memory>
#include <wx/weakref.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The grade-list window of the parent, made at its first opening and kept
// hidden; it goes with the parent. A window without a parent, or opened
// while the kept one is shown, is made for the one opening.
struct GradeListsWindow
{
    explicit GradeListsWindow(wxWindow* parent)
    {
        static wxWeakRef<TFOcenyLista> kept;
        if (parent == nullptr || (kept && kept->IsShown()))
        {
            own = std::make_unique<TFOcenyLista>(parent);
            window = own.get();
            return;
        }
        if (kept && kept->GetParent() == parent)
            kept->Reset();
        else
        {
            if (kept)
                kept->Destroy();
            kept = new TFOcenyLista(parent);
        }
        window = kept.get();
    }
    std::unique_ptr<TFOcenyLista> own;
    TFOcenyLista* window = nullptr;
};
} // namespace SZK_LOCAL
} // namespace

void OpenGroupGradeListsCurrent(wxWindow* parent, long groupId)
{
    SZK_LOCAL::GradeListsWindow kept(parent);
    if (kept.window->OpenForCurrentPeriod(groupId))
        kept.window->ShowModal();
}

void OpenGroupGradeListsHistorical(wxWindow* parent, long groupId)
{
    SZK_LOCAL::GradeListsWindow kept(parent);
    kept.window->OpenHistorical(groupId);
    kept.window->ShowModal();
}

void OpenPupilGrades(wxWindow* parent, long gradeListId)
{
    TFOcenyUczen dialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    if (dialog.LoadGradeList(gradeListId))
        dialog.ShowModal();
}
} // namespace szk
