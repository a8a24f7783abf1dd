#include "enrolment/PupilRecordOpeners.h"

#include "core/MainWindowHost.h"
#include "enrolment/LearnerRecordInstance.h"
#include "enrolment/TFStudent.h"
#include "enrolment/TFWychowanek.h"
#include "forms/WindowAhead.h"

#include <memory>
#include <wx/dialog.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Shows the dialog (loaded already when it edits) and then the saved record.
void ShowAndOpenPage(TFKlient& dialog, wxWindow* parent, RecordPage page)
{
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (auto* host = dynamic_cast<MainWindowHost*>(parent))
        host->ShowRecordPage(page, dialog.GetClientId());
}

// The pupil's record dialog is made ahead, untouched, once the one before
// has closed and the program is idle: the next opening only fills and
// shows it (making its controls is most of an opening's time).
WindowAhead& RecordAhead()
{
    static WindowAhead ahead([](wxWindow* parent) { return new TFStudent(parent, wxID_ANY); });
    return ahead;
}

std::unique_ptr<TFStudent> TakeRecordDialog(wxWindow* parent)
{
    return std::unique_ptr<TFStudent>(RecordAhead().Take<TFStudent>(parent));
}

void MakeRecordDialogAhead(wxWindow* parent)
{
    if (parent)
        RecordAhead().Want(parent);
}

// The ward's dialog likewise, for "Nowy" and "Edytuj" alike.
WindowAhead& WardAhead()
{
    static WindowAhead ahead([](wxWindow* parent) { return new TFWychowanek(parent, wxID_ANY); });
    return ahead;
}

void MakeWardDialogAhead(wxWindow* parent)
{
    if (parent)
        WardAhead().Want(parent);
}
} // namespace SZK_LOCAL
} // namespace

long OpenNewPupilRecord(wxWindow* parent)
{
    std::unique_ptr<TFStudent> dialog = SZK_LOCAL::TakeRecordDialog(parent);
    const long saved = dialog->ShowModal() == wxID_OK ? dialog->GetClientId() : 0;
    dialog.reset();
    SZK_LOCAL::MakeRecordDialogAhead(parent);
    return saved;
}

void EditPupilRecord(MainWindowHost& host, long clientId)
{
    if (clientId == 0 || FocusOpenLearnerRecord())
        return;
    wxWindow* parent = host.GetHostWindow();
    std::unique_ptr<TFStudent> dialog = SZK_LOCAL::TakeRecordDialog(parent);
    dialog->SetName(EditedLearnerWindowName);
    if (dialog->LoadClient(clientId))
        SZK_LOCAL::ShowAndOpenPage(*dialog, parent, RecordPage::Pupil);
    dialog.reset();
    SZK_LOCAL::MakeRecordDialogAhead(parent);
}

void MakePupilRecordAhead(wxWindow* parent)
{
    SZK_LOCAL::MakeRecordDialogAhead(parent);
}

void OpenNewWardRecord(wxWindow* parent)
{
    std::unique_ptr<TFWychowanek> dialog(SZK_LOCAL::WardAhead().Take<TFWychowanek>(parent));
    SZK_LOCAL::ShowAndOpenPage(*dialog, parent, RecordPage::Ward);
    dialog.reset();
    SZK_LOCAL::MakeWardDialogAhead(parent);
}

void EditWardRecord(MainWindowHost& host, long clientId)
{
    if (clientId == 0)
        return;
    wxWindow* parent = host.GetHostWindow();
    std::unique_ptr<TFWychowanek> dialog(SZK_LOCAL::WardAhead().Take<TFWychowanek>(parent));
    if (dialog->LoadClient(clientId))
        SZK_LOCAL::ShowAndOpenPage(*dialog, parent, RecordPage::Ward);
    dialog.reset();
    SZK_LOCAL::MakeWardDialogAhead(parent);
}
} // namespace szk
